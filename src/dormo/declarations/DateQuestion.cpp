#include "dormo/declarations/DateQuestion.h"

#include <memory>
#include <optional>

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/FormDateEdit.h"
#include "platform/db/Field.h"

namespace {

// No declaration of the program starts earlier.
const QDate kNajwczesniej(2006, 1, 7);

// The first column of the query's first row as a date; nothing when no row came back.
std::optional<TDateTime> firstDate(const QString& sql, const QVariantMap& values)
{
    std::unique_ptr<Tex> rows = OpenBoundQuery(sql, values);
    if (rows->Eof())
        return std::nullopt;
    return rows->Field(0)->AsDateTime();
}

} // namespace

TDateTime AddDaysToDate(TDateTime date, int days) { return date + double(days); }

TFDateQuestion::TFDateQuestion(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FDateQuestion"));
    setWindowTitle(QStringLiteral("Wybierz zakres dat"));
    Belka->hide();
    BOK->setText(QStringLiteral("OK"));
    WFLZapisz->setText(QStringLiteral("Enter"));

    auto* layout = new QVBoxLayout(Client);

    // The upper area: one of the two panels covers the range when the caller shows it.
    pnNaDzien = new QWidget(Client);
    pnNaDzien->setObjectName(QStringLiteral("pnNaDzien"));
    auto* naDzien = new QGridLayout(pnNaDzien);
    naDzien->addWidget(new QLabel(QStringLiteral("Stan danych na dzień :"), pnNaDzien), 0, 0);
    wfdtNaDzien = FormDateEdit(pnNaDzien, "wfdtNaDzien");
    naDzien->addWidget(wfdtNaDzien, 0, 1);
    lbPoprzednia = new QLabel(QStringLiteral("Poprzednia deklaracja  :"), pnNaDzien);
    lbPoprzednia->setObjectName(QStringLiteral("lbPoprzednia"));
    naDzien->addWidget(lbPoprzednia, 1, 0);
    wfdtPoprzednia = FormDateEdit(pnNaDzien, "wfdtPoprzednia");
    naDzien->addWidget(wfdtPoprzednia, 1, 1);
    lbPoprzednia->hide();
    wfdtPoprzednia->hide();
    pnNaDzien->hide();
    layout->addWidget(pnNaDzien);

    pnJednaData = new QWidget(Client);
    pnJednaData->setObjectName(QStringLiteral("pnJednaData"));
    auto* jednaData = new QGridLayout(pnJednaData);
    lbOpisDaty = new QLabel(QStringLiteral("Wybierz datę"), pnJednaData);
    lbOpisDaty->setObjectName(QStringLiteral("lbOpisDaty"));
    jednaData->addWidget(lbOpisDaty, 0, 0);
    dtPojedynczaData = FormDateEdit(pnJednaData, "dtPojedynczaData");
    jednaData->addWidget(dtPojedynczaData, 0, 1);
    pnJednaData->hide();
    layout->addWidget(pnJednaData);

    m_zakres = new QWidget(Client);
    m_zakres->setObjectName(QStringLiteral("pnZakres"));
    auto* zakres = new QGridLayout(m_zakres);
    zakres->addWidget(new QLabel(QStringLiteral("Od"), m_zakres), 0, 0);
    wfdtDataOd = FormDateEdit(m_zakres, "wfdtDataOd");
    zakres->addWidget(wfdtDataOd, 0, 1);
    zakres->addWidget(new QLabel(QStringLiteral("do"), m_zakres), 0, 2);
    wfdtDataDo = FormDateEdit(m_zakres, "wfdtDataDo");
    zakres->addWidget(wfdtDataDo, 0, 3);
    btCalyRok = new QPushButton(QStringLiteral("Cały &rok"), m_zakres);
    btCalyRok->setObjectName(QStringLiteral("btCalyRok"));
    btCalyRok->setAutoDefault(false);
    zakres->addWidget(btCalyRok, 0, 4);
    layout->addWidget(m_zakres);
    connect(btCalyRok, &QPushButton::clicked, this, [this] { RunHandler([this] { btCalyRokClick(); }); });
}

void TFDateQuestion::SetRange(TDateTime od, TDateTime doDnia)
{
    wfdtDataOd->setDate(od.Date());
    wfdtDataDo->setDate(doDnia.Date());
}

void TFDateQuestion::Przygotuj(int idPracownika, int typ, int idFirmy, int idUdzialowca)
{
    const QDate dzis = QDate::currentDate();
    if (typ != 0) {
        // The data state and the start take the place of the range.
        m_zakres->hide();
        pnNaDzien->show();
        wfdtPoprzednia->show();
        lbPoprzednia->show();
        wfdtPoprzednia->setDate(DataOdPoprzedniej(typ, idFirmy, idUdzialowca, idPracownika, dzis).Date());
        wfdtNaDzien->setDate(dzis);
        lbPoprzednia->setText(wfdtPoprzednia->isEnabled() ? QStringLiteral("Od dnia : ")
                                                          : QStringLiteral("Poprzednia deklaracja : "));
        return;
    }
    if (idPracownika == 0) {
        pnNaDzien->show();
        wfdtNaDzien->setDate(dzis);
    }
    const int rok = MiesiacAktualny.Rok;
    wfdtDataOd->setDate(QDate(rok, 1, 1));
    wfdtDataDo->setDate(std::min(QDate(rok, 12, 31), dzis));
}

TDateTime TFDateQuestion::DataOdPoprzedniej(int typ, int idFirmy, int idUdzialowca, int idPracownika,
                                            TDateTime naDzien)
{
    TDateTime wynik(kNajwczesniej);
    const int wlasciciel = idUdzialowca != 0 ? idUdzialowca : idFirmy;
    // A declaration without its end covers the month of its start.
    const std::optional<TDateTime> koniec = firstDate(
        QStringLiteral("select coalesce(D.Data_Do, KP_EndOfMonth(D.MIESIAC_ROK)) from KP_DEKLARACJA D join "
                       "KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA where W.TYP = :typ and D.MIESIAC_ROK < :dzien and "
                       "D.WLASCIWA = 1") +
            (idPracownika != 0 ? QStringLiteral(" and D.ID_PRACOWNIKA = :pracownik") : QString()) +
            QStringLiteral(" and D.ID_UDZIALOWCA = :wlasciciel order by D.MIESIAC_ROK desc limit 1"),
        {{QStringLiteral("typ"), typ},
         {QStringLiteral("dzien"), naDzien.Date().toString(Qt::ISODate)},
         {QStringLiteral("pracownik"), idPracownika},
         {QStringLiteral("wlasciciel"), wlasciciel}});
    if (koniec)
        wynik = AddDaysToDate(*koniec, 1);

    if (wynik == TDateTime(kNajwczesniej)) {
        std::optional<TDateTime> start;
        if (idFirmy != 0 && idPracownika == 0)
            start = firstDate(QStringLiteral("select KP_DATA_ROZP_DZIAL from FIRMA where ID_FIRMY = :id"),
                              {{QStringLiteral("id"), idFirmy}});
        else if (idUdzialowca != 0)
            start = firstDate(QStringLiteral("select DATA_REJESTRACJI from KP_UDZIALOWIEC where ID = :id"),
                              {{QStringLiteral("id"), idUdzialowca}});
        else
            start = firstDate(QStringLiteral("select coalesce(ZATRUDNIENIE_DATA, '2006-01-07') from KP_DANE_PRACOWNIKA "
                                             "where ID_PRACOWNIKA = :id"),
                              {{QStringLiteral("id"), idPracownika}});
        if (start)
            wynik = *start;
    }
    if (wynik.Date() < kNajwczesniej)
        wynik = TDateTime(kNajwczesniej);
    return wynik.DatePart();
}

void TFDateQuestion::btCalyRokClick()
{
    const int rok = MiesiacAktualny.Rok;
    SetRange(TDateTime::FromDate(rok, 1, 1), TDateTime::FromDate(rok, 12, 31));
}

bool TFDateQuestion::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BOK->click();
        return true;
    }
    return TFFormatka::FormKeyDown(event);
}

#include "moc_DateQuestion.cpp"
