#include "support/ScriptedUi.h"

#include <QPointer>

namespace {

std::string Described(const UiRequest& request)
{
    return "\"" + request.caption.toStdString() + "\": \"" + request.text.toStdString() + "\" (flags " +
           std::to_string(request.flags) + ")";
}

} // namespace

ScriptedUi::ScriptedUi() : m_previous(UiService::Install(this)) {}

ScriptedUi::~ScriptedUi()
{
    UiService::Install(m_previous);
    if (!m_answers.isEmpty() || !m_forms.isEmpty() || !m_files.isEmpty())
        ADD_FAILURE() << "Queued for the user but never asked: " << m_answers.size() << " box answer(s), "
                      << m_forms.size() << " form step(s), " << m_files.size() << " chooser answer(s)";
}

void ScriptedUi::QueueAnswer(int answer, bool ticked)
{
    m_answers.append({answer, ticked});
}

void ScriptedUi::QueueForm(std::function<void(QDialog&)> step)
{
    m_forms.append(std::move(step));
}

void ScriptedUi::QueueFile(const QString& path, const QString& filter)
{
    m_files.append(path);
    m_fileFilters.append(filter);
}

QStringList ScriptedUi::Messages() const
{
    QStringList texts;
    for (const Shown& shown : m_shown) {
        if (shown.kind == UiKind::MessageBox) texts.append(shown.text);
        if (shown.kind == UiKind::TaskDialog) {
            QStringList lines{shown.mainInstruction, shown.text};
            lines.removeAll(QString());
            texts.append(lines.join(u'\n'));
        }
    }
    return texts;
}

UiAnswer ScriptedUi::Handle(const UiRequest& request)
{
    m_shown.append({request.kind, request.caption, request.text, request.flags, request.folder,
                    request.filter, request.form ? request.form->objectName() : QString(),
                    request.mainInstruction, request.icon, request.buttons, request.expanderCaption,
                    request.expandedText, request.checkBoxText});
    switch (request.kind) {
    case UiKind::MessageBox: {
        if (m_answers.isEmpty()) {
            if ((request.flags & 0x0F) == MB_OK) return {.result = IDOK};
            ADD_FAILURE() << "Message box with no queued answer: " << Described(request);
            return {.result = BoxEscapeAnswer(request.flags)};
        }
        const auto [answer, ticked] = m_answers.takeFirst();
        if (ticked) ADD_FAILURE() << "A message box has no check box to tick: " << Described(request);
        if (!BoxAnswers(request.flags).contains(answer)) {
            ADD_FAILURE() << "Queued answer " << answer << " is not a button of the box "
                          << Described(request);
            return {.result = BoxEscapeAnswer(request.flags)};
        }
        return {.result = answer};
    }
    case UiKind::TaskDialog:
        return AnswerTaskDialog(request);
    case UiKind::ModalForm:
        return {.result = request.form ? RunForm(*request.form) : 0};
    case UiKind::OpenFile:
    case UiKind::SaveFile:
    case UiKind::Folder:
        if (m_files.isEmpty()) {
            ADD_FAILURE() << "Chooser with no queued path: \"" << request.caption.toStdString() << "\"";
            return {};
        }
        {
            const QStringList offered = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
            QString filter = m_fileFilters.takeFirst();
            if (filter.isEmpty() && !offered.isEmpty()) filter = offered.first();
            if (!filter.isEmpty() && !offered.contains(filter))
                ADD_FAILURE() << "The chooser \"" << request.caption.toStdString() << "\" does not offer the filter \""
                              << filter.toStdString() << "\"";
            return {.path = m_files.takeFirst(), .filter = filter};
        }
    }
    return {};
}

UiAnswer ScriptedUi::AnswerTaskDialog(const UiRequest& request)
{
    QList<int> offered;
    for (const UiButton& button : request.buttons)
        offered.append(button.answer);
    if (offered.isEmpty()) offered.append(IDOK);
    const std::string described = "\"" + request.caption.toStdString() + "\": \"" +
                                  request.mainInstruction.toStdString() + "\" / \"" +
                                  request.text.toStdString() + "\"";
    if (m_answers.isEmpty()) {
        if (offered.size() == 1) return {.result = offered.first()};
        ADD_FAILURE() << "Task dialog with no queued answer: " << described;
        return {};
    }
    const auto [answer, ticked] = m_answers.takeFirst();
    if (!offered.contains(answer)) {
        ADD_FAILURE() << "Queued answer " << answer << " is not a button of the task dialog " << described;
        return {};
    }
    if (ticked && request.checkBoxText.isEmpty())
        ADD_FAILURE() << "The task dialog has no check box to tick: " << described;
    return {.result = answer, .checked = ticked && !request.checkBoxText.isEmpty()};
}

int ScriptedUi::RunForm(QDialog& dialog)
{
    QPointer<QDialog> form(&dialog);
    bool closed = false;
    const QMetaObject::Connection done =
        QObject::connect(form, &QDialog::finished, [&closed] { closed = true; });
    // As a modal run does: the form starts without a result and is shown, so its show handlers run.
    const Qt::WindowModality modality = form->windowModality();
    form->setResult(0);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    while (form && !closed) {
        if (m_forms.isEmpty()) {
            ADD_FAILURE() << "The modal form " << form->metaObject()->className() << " \""
                          << form->objectName().toStdString() << "\" waits for the user: no step closed it";
            form->hide();
            break;
        }
        m_forms.takeFirst()(*form);
    }
    QObject::disconnect(done);
    if (!form) return 0;
    form->setWindowModality(modality);
    return closed ? form->result() : 0;
}
