#include "support/ScriptedUi.h"

#include <QPointer>

namespace {

std::string Described(const UiRequest& request)
{
    return "\"" + request.caption.toStdString() + "\": \"" + request.text.toStdString() + "\" (flags " +
           std::to_string(request.flags) + ")";
}

bool isBox(const UiRequest& request)
{
    return request.kind == UiKind::MessageBox || request.kind == UiKind::TaskDialog;
}

QString boxText(UiKind kind, const QString& text, const QString& mainInstruction)
{
    if (kind != UiKind::TaskDialog) return text;
    QStringList lines{mainInstruction, text};
    lines.removeAll(QString());
    return lines.join(u'\n');
}

bool isErrorOrWarning(const UiRequest& request)
{
    if (request.kind == UiKind::MessageBox) {
        const int icon = request.flags & 0xF0;
        return icon == MB_ICONSTOP || icon == MB_ICONWARNING;
    }
    return request.kind == UiKind::TaskDialog && (request.icon == UiIcon::Error || request.icon == UiIcon::Warning);
}

} // namespace

ScriptedUi::ScriptedUi() : m_previous(UiService::Install(this)) {}

ScriptedUi::~ScriptedUi()
{
    UiService::Install(m_previous);
    if (!m_answers.isEmpty() || !m_forms.isEmpty() || !m_files.isEmpty())
        ADD_FAILURE() << "Queued for the user but never asked: " << m_answers.size() << " box answer(s), "
                      << m_forms.size() << " form step(s), " << m_files.size() << " chooser answer(s)";
    if (m_cancels > 0)
        ADD_FAILURE() << "Queued for the user but never asked: " << m_cancels << " press(es) of \"Anuluj\" "
                      << "in a progress window";
    for (const QString& part : m_expected)
        ADD_FAILURE() << "Expected a message with \"" << part.toStdString() << "\" but none was shown";
    for (const QString& text : UnreadMessages())
        ADD_FAILURE() << "A message the test never read: \"" << text.toStdString() << "\"";
}

void ScriptedUi::ExpectMessage(const QString& part)
{
    m_expected.append(part);
}

const QList<ScriptedUi::Shown>& ScriptedUi::Requests() const
{
    m_read.fill(true);
    return m_shown;
}

QStringList ScriptedUi::UnreadMessages() const
{
    QStringList texts;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const Shown& shown = m_shown[i];
        if (!m_read[i] && (shown.kind == UiKind::MessageBox || shown.kind == UiKind::TaskDialog))
            texts.append(boxText(shown.kind, shown.text, shown.mainInstruction));
    }
    return texts;
}

void ScriptedUi::CheckExpected(const UiRequest& request, bool answered)
{
    const QString text = boxText(request.kind, request.text, request.mainInstruction);
    for (qsizetype i = 0; i < m_expected.size(); ++i) {
        if (text.contains(m_expected[i])) {
            m_expected.removeAt(i);
            m_read.last() = true;
            return;
        }
    }
    if (answered) {
        m_read.last() = true;
        return;
    }
    if (isErrorOrWarning(request) && !m_judgeAfterwards)
        ADD_FAILURE() << "An error or warning the test did not expect: \"" << request.caption.toStdString()
                      << "\": \"" << text.toStdString() << "\"";
}

void ScriptedUi::QueueAnswer(const QString& part, int answer, bool ticked)
{
    if (part.isEmpty())
        ADD_FAILURE() << "A queued answer names no text of the box it answers";
    m_answers.append({part, answer, ticked});
}

bool ScriptedUi::TakeAnswer(const UiRequest& request, Answer& answer)
{
    answer = m_answers.takeFirst();
    const QString text = boxText(request.kind, request.text, request.mainInstruction);
    if (text.contains(answer.part))
        return true;
    ADD_FAILURE() << "The answer queued for \"" << answer.part.toStdString() << "\" met another box: "
                  << Described(request) << " / \"" << request.mainInstruction.toStdString() << "\"";
    return false;
}

std::unique_ptr<UiProgress> ScriptedUi::OpenProgress(const QString& caption, const QString& text,
                                                     std::function<void()> cancel)
{
    m_progresses.append(caption + QStringLiteral(": ") + text);
    if (m_cancels > 0) {
        --m_cancels;
        if (cancel) cancel();
    }
    return std::make_unique<UiProgress>();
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
    m_read.fill(true);
    QStringList texts;
    for (const Shown& shown : m_shown)
        if (shown.kind == UiKind::MessageBox || shown.kind == UiKind::TaskDialog)
            texts.append(boxText(shown.kind, shown.text, shown.mainInstruction));
    return texts;
}

UiAnswer ScriptedUi::Handle(const UiRequest& request)
{
    m_shown.append({request.kind, request.caption, request.text, request.flags, request.folder,
                    request.filter, request.form ? request.form->objectName() : QString(),
                    request.mainInstruction, request.icon, request.buttons, request.expanderCaption,
                    request.expandedText, request.checkBoxText});
    m_read.append(!isBox(request));
    if (isBox(request)) CheckExpected(request, !m_answers.isEmpty());
    switch (request.kind) {
    case UiKind::MessageBox: {
        if (m_answers.isEmpty()) {
            if ((request.flags & 0x0F) == MB_OK) return {.result = IDOK};
            ADD_FAILURE() << "Message box with no queued answer: " << Described(request);
            return {.result = BoxEscapeAnswer(request.flags)};
        }
        Answer queued;
        if (!TakeAnswer(request, queued)) return {.result = BoxEscapeAnswer(request.flags)};
        const int answer = queued.answer;
        if (queued.ticked) ADD_FAILURE() << "A message box has no check box to tick: " << Described(request);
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
    Answer queued;
    if (!TakeAnswer(request, queued)) return {};
    const int answer = queued.answer;
    const bool ticked = queued.ticked;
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
