#include "dormo/finance/Szablon.h"

#include <cmath>

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dormo/core/Globals.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace {

constexpr int kHighestNumber = 9999999;

// The integer of a text, or nothing when the text is not one.
std::optional<int> integerOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TFSzablon::TFSzablon(QWidget* owner, CounterSource source, CounterSink sink)
    : TFFormatka(owner), m_source(std::move(source)), m_sink(std::move(sink))
{
    setObjectName(QStringLiteral("FSzablon"));
    setWindowTitle(QStringLiteral("Edycja szablonu"));
    auto* grid = new QGridLayout(Client);
    CAutomatycznaNumeracja = new QCheckBox(QStringLiteral("Automatyczna numeracja"), Client);
    CAutomatycznaNumeracja->setObjectName(QStringLiteral("CAutomatycznaNumeracja"));
    grid->addWidget(CAutomatycznaNumeracja, 0, 0, 1, 3);

    LFormat = new QLabel(QStringLiteral("Format Numeru"), Client);
    LFormat->setObjectName(QStringLiteral("LFormat"));
    EFormat = new QLineEdit(Client);
    EFormat->setObjectName(QStringLiteral("EFormat"));
    EFormat->setMaxLength(30);
    grid->addWidget(LFormat, 1, 0);
    grid->addWidget(EFormat, 1, 1, 1, 2);
    auto* help1 =
        new QLabel(QStringLiteral("Składniki formatu : #### - numer, @@ - miesiąc, $$ lub $$$$ - rok "), Client);
    help1->setObjectName(QStringLiteral("LPomoc1"));
    auto* help2 = new QLabel(QStringLiteral("Numer i miesiąc jest dopełniany zerami od lewej strony"), Client);
    help2->setObjectName(QStringLiteral("LPomoc2"));
    grid->addWidget(help1, 2, 0, 1, 3);
    grid->addWidget(help2, 3, 0, 1, 3);

    LOkres = new QLabel(QStringLiteral("Za rok"), Client);
    LOkres->setObjectName(QStringLiteral("LOkres"));
    EOkres = new QLineEdit(QStringLiteral("0"), Client);
    EOkres->setObjectName(QStringLiteral("EOkres"));
    grid->addWidget(LOkres, 4, 0);
    grid->addWidget(EOkres, 4, 1);

    LNumber = new QLabel(QStringLiteral("Kolejny numer"), Client);
    LNumber->setObjectName(QStringLiteral("LNumber"));
    ENumber = new QLineEdit(QStringLiteral("1"), Client);
    ENumber->setObjectName(QStringLiteral("ENumber"));
    ENumber->setAlignment(Qt::AlignRight);
    ENumberSave = new QPushButton(QStringLiteral("&Ustaw kolejny numer"), Client);
    ENumberSave->setObjectName(QStringLiteral("ENumberSave"));
    grid->addWidget(LNumber, 5, 0);
    grid->addWidget(ENumber, 5, 1);
    grid->addWidget(ENumberSave, 5, 2);

    LWynik = new QLabel(QStringLiteral("Wynik"), Client);
    LWynik->setObjectName(QStringLiteral("LWynik"));
    EWynik = new QLineEdit(Client);
    EWynik->setObjectName(QStringLiteral("EWynik"));
    EWynik->setReadOnly(true);
    EWynik->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(LWynik, 6, 0);
    grid->addWidget(EWynik, 6, 1, 1, 2);
    grid->setRowStretch(7, 1);
    resize(600, 330);

    connect(CAutomatycznaNumeracja, &QCheckBox::clicked, this,
            [this] { RunHandler([this] { CAutomatycznaNumeracjaClick(); }); });
    connect(EFormat, &QLineEdit::editingFinished, this, [this] { RunHandler([this] { EFormatChange(); }); });
    connect(EOkres, &QLineEdit::editingFinished, this, [this] { RunHandler([this] { EOkresChange(); }); });
    connect(ENumber, &QLineEdit::editingFinished, this, [this] { RunHandler([this] { ENumberChange(); }); });
    connect(ENumberSave, &QPushButton::clicked, this, [this] { RunHandler([this] { ENumberSaveClick(); }); });
}

void TFSzablon::DoShow()
{
    TFFormatka::DoShow();
    if (m_shown)
        return;
    m_shown = true;
    m_monthly = false;
    RunHandler([this] {
        EFormatChange(true);
        EOkresChange(true);
        CAutomatycznaNumeracjaClick();
    });
}

void TFSzablon::CAutomatycznaNumeracjaClick()
{
    const bool on = CAutomatycznaNumeracja->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{LFormat, EFormat, LOkres, EOkres, LNumber, ENumber, ENumberSave, LWynik, EWynik})
        control->setEnabled(on);
}

void TFSzablon::EFormatChange(bool force)
{
    if (!force && EFormat->text() == m_format)
        return;
    m_format = EFormat->text();
    const bool withMonth = m_format.contains(u'@');
    const QString yearText = QString::number(MiesiacAktualny.Rok);
    const QString before = EOkres->text();
    if (withMonth && !m_monthly) {
        m_monthly = true;
        EOkres->setText(QString::number(MiesiacAktualny.Miesiac) + u'/' + yearText);
    } else if ((withMonth && m_monthly && before == u"0") || (!withMonth && !m_monthly && before == u"0") ||
               (!withMonth && m_monthly)) {
        m_monthly = false;
        EOkres->setText(yearText);
    }
    LOkres->setText(m_monthly ? QStringLiteral("Za miesiąc") : QStringLiteral("Za rok"));
    // A changed period shows its own counter, so the number set goes to the period shown.
    if (!force && EOkres->text() != before)
        EOkresChange();
    else
        EWynik->setText(TAlgoTools::MakeDocumentNumber(m_format, MiesiacAktualny.Miesiac, MiesiacAktualny.Rok,
                                                       typedNumber().value_or(1)));
}

bool TFSzablon::parsePeriod()
{
    m_year = 0;
    m_month = 0;
    const QString text = EOkres->text();
    if (!m_monthly) {
        m_year = integerOf(text).value_or(QDate::currentDate().year());
        return m_year > 1990 && m_year < 9999;
    }
    // What can be read stays: "13/2025" reads the month and the year, "x/2025" only the year.
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) {
        m_month = integerOf(text).value_or(0);
        return false;
    }
    m_month = integerOf(text.left(slash)).value_or(0);
    m_year = integerOf(text.mid(slash + 1)).value_or(0);
    return m_year > 1990 && m_year < 9999 && m_month >= 1 && m_month <= 12;
}

void TFSzablon::EOkresChange(bool force)
{
    if (!force && EOkres->text() == m_period)
        return;
    m_period = EOkres->text();
    int next = 1;
    const bool valid = parsePeriod();
    if (valid && m_source) {
        if (const std::optional<int> stored = m_source(Kind, m_year, m_monthly ? m_month : 0))
            next = *stored;
    }
    if (!m_monthly)
        m_month = 0;
    LNumber->setVisible(valid);
    ENumber->setVisible(valid);
    ENumberSave->setVisible(valid);
    ENumber->setText(QString::number(next));
    m_number = ENumber->text();
    showPreview(next);
}

void TFSzablon::ENumberChange()
{
    if (ENumber->text() == m_number)
        return;
    m_number = ENumber->text();
    const bool valid = parsePeriod();
    (void)valid;
    if (!m_monthly)
        m_month = 0;
    showPreview(typedNumber().value_or(0));
}

void TFSzablon::showPreview(int number)
{
    const int month = m_monthly ? m_month : MiesiacAktualny.Miesiac;
    EWynik->setText(TAlgoTools::MakeDocumentNumber(EFormat->text(), month, m_year, number));
}

std::optional<int> TFSzablon::typedNumber() const
{
    QString text = ENumber->text();
    // The number as shown, with its thousands separators.
    text.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kHighestNumber)
        return std::nullopt;
    return int(std::trunc(value));
}

void TFSzablon::ENumberSaveClick()
{
    const std::optional<int> number = typedNumber();
    if (!number || *number < 0) {
        MsgBox(QStringLiteral("Podany numer jest niewłaściwy"), QStringLiteral("Uwaga!"), MB_ICONWARNING);
        return;
    }
    // The button shows only beside a valid period.
    if (!parsePeriod())
        return;
    if (!m_monthly)
        m_month = 0;
    m_sink(Kind, m_year, m_month, *number);
    ENumber->setText(QString::number(*number));
    m_number = ENumber->text();
    showPreview(*number);
}

void TFSzablon::BOKClick()
{
    if (!CAutomatycznaNumeracja->isChecked())
        return;
    try {
        const QString pattern = EFormat->text();
        // A template that gives no number (one without "#") is refused as plainly as an empty one.
        if (pattern.trimmed().isEmpty() || TAlgoTools::MakeDocumentNumber(pattern, 2, 2002, 1).isEmpty())
            throw EQuenta(EFormat, nullptr, QStringLiteral("Nieprawidłowy szablon"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

#include "moc_Szablon.cpp"
