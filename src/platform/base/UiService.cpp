#include "platform/base/UiService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/base/Markup.h"

namespace {

UiService* installed = nullptr;

const char* const answerProperty = "dormoAnswer";
const char* const escapeProperty = "dormoEscapeAnswer";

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
    switch (IconOf(flags)) {
    case UiIcon::Error:
        return QMessageBox::Critical;
    case UiIcon::Question:
        return QMessageBox::Question;
    case UiIcon::Warning:
        return QMessageBox::Warning;
    case UiIcon::Information:
        return QMessageBox::Information;
    case UiIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QStyle::StandardPixmap TaskIcon(UiIcon icon)
{
    switch (icon) {
    case UiIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case UiIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case UiIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case UiIcon::Information:
    case UiIcon::None:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

QLabel* RichLabel(const QString& markup, const char* name, QWidget* parent)
{
    auto* label = new QLabel(MarkupToRichText(markup), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setVisible(!markup.isEmpty());
    return label;
}

QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

} // namespace

UiIcon IconOf(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONSTOP:
        return UiIcon::Error;
    case MB_ICONQUESTION:
        return UiIcon::Question;
    case MB_ICONWARNING:
        return UiIcon::Warning;
    case MB_ICONINFORMATION:
        return UiIcon::Information;
    default:
        return UiIcon::None;
    }
}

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

QString ShownTitle(const QWidget& window)
{
    const QString title = window.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (program.isEmpty() || title.endsWith(program)) return title.isEmpty() ? program : title;
    return title.isEmpty() ? program : title + QStringLiteral(" \u2014 ") + program;
}

int WholeTitleWidth(const QWidget& window)
{
    // Window managers draw titles in their own, often bold and larger, font: measure generously.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    // The bar's icon on the left, the close (and maybe other) buttons on the right.
    const int bar = 140;
    const int width = QFontMetrics(font).horizontalAdvance(ShownTitle(window)) + bar;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? qMin(width, screen->availableGeometry().width() - 40) : width;
}

UiProgress::~UiProgress() = default;

std::unique_ptr<UiProgress> UiService::Progress(const QString& caption, const QString& text,
                                                std::function<void()> cancel)
{
    return OpenProgress(caption, text, std::move(cancel));
}

std::unique_ptr<UiProgress> UiService::OpenProgress(const QString&, const QString&, std::function<void()>)
{
    return std::make_unique<UiProgress>();
}

UiService::~UiService()
{
    if (installed == this) installed = nullptr;
}

int UiService::MessageBox(const QString& caption, const QString& text, int flags)
{
    return Handle({.kind = UiKind::MessageBox, .caption = caption, .text = text, .flags = flags}).result;
}

int UiService::MessageBox(const QString& caption, const QString& text, int flags, const QStringList& buttonCaptions)
{
    QList<UiButton> buttons;
    const QList<int> answers = BoxAnswers(flags);
    for (int i = 0; i < answers.size() && i < buttonCaptions.size(); ++i)
        buttons.append({buttonCaptions.at(i), answers.at(i), answers.at(i) == BoxEscapeAnswer(flags)});
    return Handle({.kind = UiKind::MessageBox, .caption = caption, .text = text, .flags = flags, .buttons = buttons})
        .result;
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

QString UiService::SaveFileName(const QString& caption, const QString& folder, const QString& filter,
                                QString& chosenFilter)
{
    const UiAnswer answer = Handle({.kind = UiKind::SaveFile, .caption = caption, .folder = folder, .filter = filter});
    chosenFilter = answer.filter;
    return answer.path;
}

QString UiService::FolderName(const QString& caption, const QString& folder)
{
    return Handle({.kind = UiKind::Folder, .caption = caption, .folder = folder}).path;
}

UiAnswer UiService::TaskDialog(UiRequest request)
{
    request.kind = UiKind::TaskDialog;
    return Handle(request);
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
        QString caption = QString::fromUtf8(kind.caption);
        for (const UiButton& own : request.buttons)
            if (own.answer == answer) caption = own.caption;
        QPushButton* button = box.addButton(caption, kind.role);
        button->setProperty(answerProperty, answer);
        if (answer == defaultAnswer) box.setDefaultButton(button);
        if (answer == escapeAnswer) box.setEscapeButton(button);
    }
    // The box fits itself to its text when shown and counts only the title it was given, not
    // the program's name the system adds to it, so a short text cut the title. A spacer across
    // the box's grid keeps it as wide as the whole title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(WholeTitleWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
}

int QtUiService::AnswerOf(const QMessageBox& box, int flags)
{
    const QAbstractButton* clicked = box.clickedButton();
    const QVariant answer = clicked ? clicked->property(answerProperty) : QVariant();
    return answer.isValid() ? answer.toInt() : BoxEscapeAnswer(flags);
}

std::unique_ptr<QDialog> QtUiService::BuildTaskDialog(const UiRequest& request)
{
    auto dialog = std::make_unique<QDialog>(DialogParent());
    dialog->setObjectName(QStringLiteral("TaskDialog"));
    dialog->setWindowTitle(request.caption);
    auto* layout = new QVBoxLayout(dialog.get());

    auto* top = new QHBoxLayout();
    layout->addLayout(top);
    if (request.icon != UiIcon::None) {
        auto* icon = new QLabel(dialog.get());
        icon->setObjectName(QStringLiteral("icon"));
        const int size = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog.get());
        icon->setPixmap(
            dialog->style()->standardIcon(TaskIcon(request.icon), nullptr, dialog.get()).pixmap(size));
        top->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout();
    top->addLayout(texts, 1);
    QLabel* instruction = RichLabel(request.mainInstruction, "mainInstruction", dialog.get());
    QFont bigger = instruction->font();
    bigger.setBold(true);
    bigger.setPointSizeF(bigger.pointSizeF() * 1.25);
    instruction->setFont(bigger);
    texts->addWidget(instruction);
    texts->addWidget(RichLabel(request.text, "content", dialog.get()));

    if (!request.expanderCaption.isEmpty() && !request.expandedText.isEmpty()) {
        auto* expander = new QToolButton(dialog.get());
        expander->setObjectName(QStringLiteral("expander"));
        expander->setText(request.expanderCaption);
        expander->setCheckable(true);
        expander->setArrowType(Qt::RightArrow);
        expander->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        expander->setAutoRaise(true);
        auto* details = new QTextBrowser(dialog.get());
        details->setObjectName(QStringLiteral("expandedInformation"));
        details->setHtml(MarkupToRichText(request.expandedText));
        details->setVisible(false);
        QObject::connect(expander, &QToolButton::toggled, details, [expander, details](bool open) {
            expander->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            details->setVisible(open);
        });
        layout->addWidget(expander, 0, Qt::AlignLeft);
        layout->addWidget(details, 1);
    }

    auto* bottom = new QHBoxLayout();
    layout->addLayout(bottom);
    if (!request.checkBoxText.isEmpty()) {
        auto* check = new QCheckBox(request.checkBoxText, dialog.get());
        check->setObjectName(QStringLiteral("verification"));
        bottom->addWidget(check);
    }
    bottom->addStretch(1);
    QList<UiButton> buttons = request.buttons;
    if (buttons.isEmpty()) buttons.append({QStringLiteral("OK"), IDOK, true});
    int escapeAnswer = 0;
    for (const UiButton& each : buttons) {
        auto* button = new QPushButton(each.caption, dialog.get());
        button->setProperty(answerProperty, each.answer);
        button->setAutoDefault(false);
        if (each.cancels) escapeAnswer = each.answer;
        QDialog* target = dialog.get();
        QObject::connect(button, &QPushButton::clicked, target,
                         [target, answer = each.answer] { target->done(answer); });
        bottom->addWidget(button);
    }
    // The first button is the default one, as in the system's task dialogs.
    if (auto* first = dialog->findChild<QPushButton*>()) first->setDefault(true);
    dialog->setProperty(escapeProperty, escapeAnswer);
    dialog->setMinimumWidth(WholeTitleWidth(*dialog));
    return dialog;
}

UiAnswer QtUiService::TaskAnswerOf(const QDialog& dialog)
{
    const auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("verification"));
    const int result =
        dialog.result() != QDialog::Rejected ? dialog.result() : dialog.property(escapeProperty).toInt();
    return {.result = result, .checked = check && check->isChecked()};
}

UiAnswer QtUiService::Handle(const UiRequest& request)
{
    switch (request.kind) {
    case UiKind::TaskDialog: {
        std::unique_ptr<QDialog> dialog = BuildTaskDialog(request);
        dialog->exec();
        return TaskAnswerOf(*dialog);
    }
    case UiKind::MessageBox: {
        QMessageBox box(DialogParent());
        PrepareBox(box, request);
        box.exec();
        return {.result = AnswerOf(box, request.flags)};
    }
    case UiKind::ModalForm:
        return {.result = request.form ? request.form->exec() : 0};
    case UiKind::OpenFile:
    case UiKind::SaveFile:
    case UiKind::Folder: {
        const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return {.path = dialog->selectedFiles().constFirst(),
                .filter = request.kind == UiKind::SaveFile ? dialog->selectedNameFilter() : QString()};
    }
    }
    return {};
}

namespace {

// Icons and type names by a file's name. Qt's own provider reads a file whose name tells nothing
// ("firma.db", its "-wal" and "-shm") to guess its type.
class NameOnlyIconProvider final : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        QIcon themed = QIcon::fromTheme(type.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(type.genericIconName());
        return themed.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : themed;
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }
};

} // namespace

std::unique_ptr<QFileDialog> QtUiService::BuildFileDialog(const UiRequest& request)
{
    auto dialog = std::make_unique<QFileDialog>(DialogParent(), request.caption, request.folder, request.filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The model's gatherer thread may still ask the provider while a closed dialog goes, so one
    // provider serves every dialog for the program's life.
    static auto* const icons = new NameOnlyIconProvider;
    dialog->setIconProvider(icons);
    switch (request.kind) {
    case UiKind::SaveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case UiKind::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    default:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    }
    return dialog;
}

namespace {

class QtProgress : public UiProgress
{
public:
    QtProgress(const QString& caption, const QString& text, std::function<void()> cancel)
        : m_dialog(new QProgressDialog(text, QStringLiteral("Anuluj"), 0, 0, DialogParent()))
    {
        m_dialog->setObjectName(QStringLiteral("UiProgress"));
        m_dialog->setWindowTitle(caption);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, [cancel = std::move(cancel)] {
            if (cancel) cancel();
        });
        m_dialog->show();
    }
    ~QtProgress() override
    {
        if (m_dialog) {
            m_dialog->hide();
            m_dialog->deleteLater();
        }
    }

private:
    QPointer<QProgressDialog> m_dialog;
};

} // namespace

std::unique_ptr<UiProgress> QtUiService::OpenProgress(const QString& caption, const QString& text,
                                                      std::function<void()> cancel)
{
    return std::make_unique<QtProgress>(caption, text, std::move(cancel));
}

Qt::KeyboardModifiers UiService::HeldModifiers() const
{
    return QGuiApplication::queryKeyboardModifiers();
}
