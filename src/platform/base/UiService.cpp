#include "platform/base/UiService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

UiService* installed = nullptr;

const char* const answerProperty = "dormoAnswer";

struct AnswerButton
{
    int answer;
    const char* caption;
    QMessageBox::ButtonRole role;
};

// The buttons of the Windows boxes, with the captions a Polish system gives them.
const AnswerButton answerButtons[] = {
    {IDOK, "OK", QMessageBox::AcceptRole},
    {IDCANCEL, "Anuluj", QMessageBox::RejectRole},
    {IDABORT, "&Przerwij", QMessageBox::RejectRole},
    {IDRETRY, "&Ponów próbę", QMessageBox::YesRole},
    {IDIGNORE, "&Ignoruj", QMessageBox::NoRole},
    {IDYES, "&Tak", QMessageBox::YesRole},
    {IDNO, "&Nie", QMessageBox::NoRole},
};

const AnswerButton& ButtonOf(int answer)
{
    for (const AnswerButton& button : answerButtons)
        if (button.answer == answer) return button;
    return answerButtons[0];
}

QMessageBox::Icon BoxIcon(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

} // namespace

QList<int> BoxAnswers(int flags)
{
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    }
    return {IDOK};
}

int BoxEscapeAnswer(int flags)
{
    const QList<int> answers = BoxAnswers(flags);
    if (answers.contains(IDCANCEL)) return IDCANCEL;
    // Boxes without a cancel button: closing one must never read as consent.
    if (answers.contains(IDNO)) return IDNO;
    return answers.first();
}

int BoxDefaultAnswer(int flags)
{
    const QList<int> answers = BoxAnswers(flags);
    const qsizetype index = (flags & 0xF00) / MB_DEFBUTTON2;
    return index < answers.size() ? answers[index] : answers.first();
}

UiService::~UiService()
{
    if (installed == this) installed = nullptr;
}

int UiService::MessageBox(const QString& caption, const QString& text, int flags)
{
    return Handle({.kind = UiKind::MessageBox, .caption = caption, .text = text, .flags = flags}).result;
}

int UiService::RunModal(QDialog& form)
{
    return Handle({.kind = UiKind::ModalForm, .caption = form.windowTitle(), .form = &form}).result;
}

QString UiService::OpenFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return Handle({.kind = UiKind::OpenFile, .caption = caption, .folder = folder, .filter = filter}).path;
}

QString UiService::SaveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return Handle({.kind = UiKind::SaveFile, .caption = caption, .folder = folder, .filter = filter}).path;
}

QString UiService::FolderName(const QString& caption, const QString& folder)
{
    return Handle({.kind = UiKind::Folder, .caption = caption, .folder = folder}).path;
}

UiService& UiService::Current()
{
    static QtUiService dialogs;
    return installed ? *installed : dialogs;
}

UiService* UiService::Install(UiService* service)
{
    UiService* previous = installed;
    installed = service;
    return previous;
}

UiServiceScope::UiServiceScope(UiService& service) : m_previous(UiService::Install(&service)) {}

UiServiceScope::~UiServiceScope()
{
    UiService::Install(m_previous);
}

void QtUiService::PrepareBox(QMessageBox& box, const UiRequest& request)
{
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(BoxIcon(request.flags));
    const int defaultAnswer = BoxDefaultAnswer(request.flags);
    const int escapeAnswer = BoxEscapeAnswer(request.flags);
    for (int answer : BoxAnswers(request.flags)) {
        const AnswerButton& kind = ButtonOf(answer);
        QPushButton* button = box.addButton(QString::fromUtf8(kind.caption), kind.role);
        button->setProperty(answerProperty, answer);
        if (answer == defaultAnswer) box.setDefaultButton(button);
        if (answer == escapeAnswer) box.setEscapeButton(button);
    }
}

int QtUiService::AnswerOf(const QMessageBox& box, int flags)
{
    const QAbstractButton* clicked = box.clickedButton();
    const QVariant answer = clicked ? clicked->property(answerProperty) : QVariant();
    return answer.isValid() ? answer.toInt() : BoxEscapeAnswer(flags);
}

UiAnswer QtUiService::Handle(const UiRequest& request)
{
    switch (request.kind) {
    case UiKind::MessageBox: {
        QMessageBox box(DialogParent());
        PrepareBox(box, request);
        box.exec();
        return {.result = AnswerOf(box, request.flags)};
    }
    case UiKind::ModalForm:
        return {.result = request.form ? request.form->exec() : 0};
    case UiKind::OpenFile:
        return {.path = QFileDialog::getOpenFileName(DialogParent(), request.caption, request.folder,
                                                     request.filter)};
    case UiKind::SaveFile:
        return {.path = QFileDialog::getSaveFileName(DialogParent(), request.caption, request.folder,
                                                     request.filter)};
    case UiKind::Folder:
        return {.path = QFileDialog::getExistingDirectory(DialogParent(), request.caption, request.folder)};
    }
    return {};
}
