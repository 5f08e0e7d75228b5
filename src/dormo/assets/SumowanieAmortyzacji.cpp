#include "dormo/assets/SumowanieAmortyzacji.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "database/procedures/AssetSums.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormDateEdit.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"

namespace {

const QDate kNoWriteOff(1900, 1, 1);

QDate firstOrLastWriteOff(TADOConnection& connection, int company, bool last)
{
    const QString sql = QStringLiteral("select ") + (last ? QStringLiteral("max") : QStringLiteral("min")) +
                        QStringLiteral("(O.DATA_OPERACJI) from KP_ST_OPERACJA O join KP_SRODEK_TRWALY S on S.ID = "
                                       "O.ID_SRODKA where S.ID_FIRMY = :firma and O.RODZAJ in (") +
                        QLatin1String(dormo::database::BookedWriteOffKinds) + u')';
    const QDate date = QDate::fromString(
        connection.Scalar(sql, {{QStringLiteral("firma"), company}}).toString().left(10), Qt::ISODate);
    return date.isValid() ? date : kNoWriteOff;
}

} // namespace

TFSumowanieAmortyzacji::TFSumowanieAmortyzacji(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FSumowanieAmortyzacji"));
    setWindowTitle(QStringLiteral("Sumowanie odpisów amortyzacyjnych"));
    LName->setText(windowTitle());
    BOK->setText(QStringLiteral("Oblicz"));
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* page = new QVBoxLayout(Client);
    GBSumowanie = new QGroupBox(QStringLiteral("Sumowanie"), Client);
    GBSumowanie->setObjectName(QStringLiteral("GBSumowanie"));
    auto* form = new QFormLayout(GBSumowanie);
    EDataOd = FormDateEdit(GBSumowanie, "EDataOd");
    EDataDo = FormDateEdit(GBSumowanie, "EDataDo");
    cbOdPoczatku = new QCheckBox(QStringLiteral("Od pierwszej raty"), GBSumowanie);
    cbOdPoczatku->setObjectName(QStringLiteral("cbOdPoczatku"));
    cbDoKonca = new QCheckBox(QStringLiteral("Do ostatniej raty"), GBSumowanie);
    cbDoKonca->setObjectName(QStringLiteral("cbDoKonca"));
    form->addRow(QStringLiteral("Od"), EDataOd);
    form->addRow(QString(), cbOdPoczatku);
    form->addRow(QStringLiteral("Do"), EDataDo);
    form->addRow(QString(), cbDoKonca);
    page->addWidget(GBSumowanie);
    page->addStretch(1);
    connect(cbOdPoczatku, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbOdPoczatkuClick(); }); });
    connect(cbDoKonca, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbDoKoncaClick(); }); });
    connect(EDataOd, &QDateEdit::dateChanged, this, [this] { EDataOdChange(); });
    connect(EDataDo, &QDateEdit::dateChanged, this, [this] { EDataDoChange(); });
    FormShow();
}

void TFSumowanieAmortyzacji::DoShow()
{
    TFFormatka::DoShow();
    if (!m_shown)
        FormShow();
}

void TFSumowanieAmortyzacji::FormShow()
{
    TADOConnection& connection = *DataM->BrowseConnection;
    m_first = firstOrLastWriteOff(connection, TAktualnaFirma::ID, false);
    m_last = firstOrLastWriteOff(connection, TAktualnaFirma::ID, true);
    EDataOd->setDate(m_first);
    EDataDo->setDate(m_last);
    cbOdPoczatku->setChecked(true);
    cbDoKonca->setChecked(true);
    m_shown = isVisible();
}

void TFSumowanieAmortyzacji::cbOdPoczatkuClick()
{
    EDataOd->setDate(m_first);
}

void TFSumowanieAmortyzacji::cbDoKoncaClick()
{
    EDataDo->setDate(m_last);
}

void TFSumowanieAmortyzacji::EDataOdChange()
{
    // Follows the date without running the box's own click.
    const QSignalBlocker quiet(cbOdPoczatku);
    cbOdPoczatku->setChecked(EDataOd->date() == m_first);
}

void TFSumowanieAmortyzacji::EDataDoChange()
{
    const QSignalBlocker quiet(cbDoKonca);
    cbDoKonca->setChecked(EDataDo->date() == m_last);
}

void TFSumowanieAmortyzacji::BOKClick()
{
    const QString name = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    PokazSumyOdpisow(*DataM->BrowseConnection, TAktualnaFirma::ID, name, EDataOd->date(), EDataDo->date());
}

bool PokazSumyOdpisow(TADOConnection& connection, int company, const QString& companyName, const QDate& od,
                      const QDate& to)
{
    const QList<dormo::database::TSumaMiesiaca> months =
        dormo::database::KP_STSumaUmorzenFirmy(connection, od, to, company);
    if (months.isEmpty()) {
        MsgBox(QStringLiteral("Brak zaksięgowanych rat amortyzacyjnych w zadanym okresie"), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TFWyniki& window = ResultsWindow();
    TTextStatement text(window, QStringLiteral("Sumowanie amortyzacji"));
    const auto yearLine = [&](const QString& caption, double amount) {
        text.SetBold(true);
        text.Line(Format(QStringLiteral("%20s %13.2n"), {caption, amount}));
        text.SetBold(false);
    };
    text.Title(QStringLiteral("Suma odpisów amortyzacyjnych środków trwałych firmy"));
    text.Title(companyName + QStringLiteral(" za okres ") + od.toString(QStringLiteral("yyyy-MM-dd")) +
               QStringLiteral(" do ") + to.toString(QStringLiteral("yyyy-MM-dd")));
    text.Line();
    text.Line(QStringLiteral("   Miesiąc         Kwota umorzenia        Narastająco"));
    text.Rule(u'=', 59);
    int year = months.first().Miesiac.year();
    double total = 0.0;
    double yearTotal = 0.0;
    for (const dormo::database::TSumaMiesiaca& month : months) {
        if (month.Miesiac.year() != year) {
            yearLine(QStringLiteral("Razem za rok ") + QString::number(year), yearTotal);
            text.Line();
            year = month.Miesiac.year();
            yearTotal = 0.0;
        }
        total += month.Kwota;
        yearTotal += month.Kwota;
        text.Line(Format(QStringLiteral("%10s       %17.2n    %15.2n"),
                         {month.Miesiac.toString(QStringLiteral("yyyy.MM")), month.Kwota, total}));
    }
    yearLine(QStringLiteral("Razem za rok ") + QString::number(year), yearTotal);
    text.Rule(u'-', 59);
    yearLine(QStringLiteral("Ogółem "), total);
    text.Rule(u'=', 59);
    text.Line();
    text.Line();
    text.Line(QStringLiteral("Uwaga : wyszczególniono wyłącznie miesiące,\nw których występowały odpisy amortyzacyjne."));
    text.Line(QStringLiteral("W kwocie uwzględniono raty amortyzacyjne,\nodpisy z przeniesienia i odpisy preferencyjne."));
    window.Panel1->setVisible(true);
    text.Show();
    return true;
}

#include "moc_SumowanieAmortyzacji.cpp"
