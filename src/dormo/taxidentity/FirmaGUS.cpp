#include "dormo/taxidentity/FirmaGUS.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dormo/addresses/AddressTools.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/taxidentity/NIPDataProvider.h"
#include "dormo/taxidentity/TaxIdentity.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/DateTime.h"

TFirmaGUS::TFirmaGUS(TFFirma* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("FirmaGUS"));
    QWidget* page = form->ERegon->parentWidget();
    wfPobierzDaneZGUS = new QPushButton(QStringLiteral("Pobierz dane z GUS na podstawie NIP"), page);
    wfPobierzDaneZGUS->setObjectName(QStringLiteral("wfPobierzDaneZGUS"));
    if (auto* layout = qobject_cast<QFormLayout*>(page->layout())) {
        int row = -1;
        QFormLayout::ItemRole role{};
        layout->getWidgetPosition(form->ERegon, &row, &role);
        layout->insertRow(row + 1, QString(), wfPobierzDaneZGUS);
    }
    connect(wfPobierzDaneZGUS, &QPushButton::clicked, this,
            [this] { UruchomObsluge(m_form, [this] { wfPobierzDaneZGUSClick(); }); });
}

TFirmaGUS* TFirmaGUS::Of(const TFFirma* form)
{
    return form ? form->findChild<TFirmaGUS*>(QStringLiteral("FirmaGUS"), Qt::FindDirectChildrenOnly) : nullptr;
}

TFirmaGUS::TAdresRozdzielony TFirmaGUS::RozdzielAdres(const QString& street)
{
    TAdresRozdzielony result;
    const QStringList words = street.simplified().split(u' ', Qt::SkipEmptyParts);
    const auto number = [&words](qsizetype i) { return i >= 0 && words.at(i).front().isDigit(); };
    qsizetype last = words.size() - 1;
    while (last >= 0 && !number(last))
        --last;
    if (last < 0) {
        result.Ulica = words.join(u' ');
        return result;
    }
    qsizetype house = last;
    // "7 m. 14", "7 lok. 14": the flat number after its word.
    if (last >= 2 && number(last - 2)) {
        const QString word = words.at(last - 1).toLower();
        if (word == u"m." || word == u"m" || word == u"lok." || word == u"lok") {
            house = last - 2;
            result.NrLokalu = words.at(last);
        }
    }
    const QString houseText = words.at(house);
    const qsizetype slash = houseText.indexOf(u'/');
    result.NrDomu = slash < 0 ? houseText : houseText.left(slash);
    if (slash >= 0) result.NrLokalu = houseText.mid(slash + 1);
    result.Ulica = words.mid(0, house).join(u' ');
    return result;
}

void TFirmaGUS::ZapiszAdresSiedziby(const QString& street, const QString& city, const QString& kind,
                                    const QString& voivodeship, const QString& postcode)
{
    const TAdresRozdzielony parts = RozdzielAdres(street);
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    TADOConnection& connection = *m_form->Connection();
    const QVariantMap key{{QStringLiteral("firma"), m_form->GetObjectID()},
                          {QStringLiteral("typ"), kind},
                          {QStringLiteral("dzis"), QVariant::fromValue(TDateTime(QDateTime(today, QTime(0, 0))))},
                          {QStringLiteral("jutro"),
                           QVariant::fromValue(TDateTime(QDateTime(today.addDays(1), QTime(0, 0))))}};
    connection.Exec(QStringLiteral("delete from ADRESY_FIRMY where ID_FIRMY = :firma and TYP_ADRESU = :typ and "
                                   "KP_DATA_OD >= :dzis and KP_DATA_OD < :jutro"),
                    key);
    connection.Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_FIRMY, ULICA, NR_DOMU, NR_LOKALU, MIEJSCOWOSC, "
                                   "KOD_POCZTOWY, WOJEWODZTWO, TYP_ADRESU, KP_DATA_OD, DATA_OD, SYM_KRAJU) values "
                                   "(:firma, :ulica, :dom, :lokal, :miasto, :kod, :woj, :typ, :od, :dzien, 'PL')"),
                    {{QStringLiteral("firma"), m_form->GetObjectID()},
                     {QStringLiteral("ulica"), parts.Ulica.left(40)},
                     {QStringLiteral("dom"), parts.NrDomu.left(10)},
                     {QStringLiteral("lokal"), parts.NrLokalu.left(10)},
                     {QStringLiteral("miasto"), city.left(40)},
                     {QStringLiteral("kod"), postcode.left(20)},
                     {QStringLiteral("woj"), voivodeship.left(30)},
                     {QStringLiteral("typ"), kind},
                     {QStringLiteral("od"), QVariant::fromValue(TDateTime(now))},
                     {QStringLiteral("dzien"), Adresy::DayCountOf(TDateTime(today))}});
}

void TFirmaGUS::wfPobierzDaneZGUSClick()
{
    TDaneGUS dane;
    QString message;
    bool found = false;
    {
        TWaitCursor wait;
        TNIPDataProvider provider(m_form->Connection());
        found = provider.PobierzDaneGUS(m_form->ENip->text(), dane, message);
    }
    if (!found) {
        if (!message.isEmpty()) MsgBox(message, QStringLiteral("Błąd"), MB_OK);
        return;
    }
    if (!dane.DataSkreslenia.isEmpty() &&
        !MsgBoxYesNo(QStringLiteral("W bazie GUS podmiot o podanym NIP widnieje jako wykreślony z datą ") +
                     dane.DataSkreslenia + QStringLiteral(".\nCzy pobrać dane mimo to?")))
        return;
    m_form->ENip->setText(dane.NIP);
    m_form->ERegon->setText(dane.REGON);
    m_form->ENazwaKrotka->setText(dane.Nazwa.left(50));
    m_form->ENazwaPelna->setText(dane.Nazwa.left(250));
    Ulica = dane.Ulica;
    Wojewodztwo = dane.Wojewodztwo;
    Miasto = dane.Miasto;
    KodPocztowy = dane.KodPocztowy;
    if (!Ulica.isEmpty()) {
        ZapiszAdresSiedziby(Ulica, Miasto, QStringLiteral("S"), Wojewodztwo, KodPocztowy);
        Ulica.clear();
        m_form->frAdresy->Refresh();
    }
    if (!m_form->ENip->text().isEmpty() &&
        MsgBoxYesNo(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych z wykazu podatników "
                                   "VAT?")))
        PobierzZWykazuVAT(m_form, m_form->ENip->text());
}
