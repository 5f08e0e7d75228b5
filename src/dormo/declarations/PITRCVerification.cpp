#include "dormo/declarations/PITRCVerification.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/declarations/ZaliczkaPIT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/DisplayFormat.h"

namespace {

constexpr int kDoWeryfikacji = 4;
constexpr int kKorekta = 1;

QDate dzien(const QVariant& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }

QString kwota(qint64 zloty) { return DisplayNumber(double(zloty)) + QStringLiteral(" zł"); }

} // namespace

TfmPITRCVerification::TfmPITRCVerification(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("TfmPITRCVerification"));
    setWindowTitle(QStringLiteral("Weryfikacja formularza PIT-RC"));
    auto* grid = new QGridLayout(Client);
    grid->addWidget(new QLabel(QStringLiteral("Ryczałt do zapłaty według formularza:"), Client), 0, 0);
    lbZadeklarowano = new QLabel(Client);
    lbZadeklarowano->setObjectName(QStringLiteral("lbZadeklarowano"));
    grid->addWidget(lbZadeklarowano, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ryczałt do zapłaty obliczony z ewidencji:"), Client), 1, 0);
    lbZKsiag = new QLabel(Client);
    lbZKsiag->setObjectName(QStringLiteral("lbZKsiag"));
    grid->addWidget(lbZKsiag, 1, 1);
    BKoryguj = new QPushButton(QStringLiteral("Koryguj"), Client);
    BKoryguj->setObjectName(QStringLiteral("BKoryguj"));
    grid->addWidget(BKoryguj, 2, 1);
    connect(BKoryguj, &QPushButton::clicked, this, [this] { done(kKorekta); });
    BOK->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
}

int TfmPITRCVerification::RunVerification(int idUdzialowca, const QDate& od, const QDate& doDnia,
                                          const QDate& dataGraniczna, TADOConnection& connection)
{
    Q_UNUSED(dataGraniczna);
    const QVariantMap okres{{QStringLiteral("p"), idUdzialowca}, {QStringLiteral("od"), od.toString(Qt::ISODate)}};
    const QString pitrc = QStringLiteral(" from KP_DEKLARACJA d join KP_WZORZEC_DEKLARACJI w on w.ID = d.ID_WZORCA where "
                                         "w.TYP = 505 and d.ID_UDZIALOWCA = :p and d.MIESIAC_ROK = :od");
    if (IdDeklaracji == 0)
        IdDeklaracji = connection.Scalar(QStringLiteral("select max(d.ID)") + pitrc + QStringLiteral(" and d.WLASCIWA = 1"),
                                         okres)
                           .toInt();
    if (IdDeklaracji == 0)
        return kDoWeryfikacji;
    // A later PIT-RC of the period corrects this one: nothing more to do for it.
    QVariantMap pozniej = okres;
    pozniej.insert(QStringLiteral("id"), IdDeklaracji);
    if (connection.Scalar(QStringLiteral("select count(*)") + pitrc + QStringLiteral(" and d.ID > :id"), pozniej).toInt() > 0)
        return kDoWeryfikacji;

    const QVariant zapisane = connection.Scalar(
        QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = 'P_DoZaplaty'"),
        {{QStringLiteral("id"), IdDeklaracji}});
    const qint64 zadeklarowano =
        std::llround(zapisane.toString().trimmed().replace(u',', u'.').toDouble());
    const qint64 obliczono = Dormos::ObliczPITRC(connection, idUdzialowca, od, doDnia, false).DoZaplaty();
    if (zadeklarowano == obliczono) {
        ZaznaczJakoZweryfikowana(connection, IdDeklaracji, true);
        return kDoWeryfikacji;
    }
    lbZadeklarowano->setText(kwota(zadeklarowano));
    lbZKsiag->setText(kwota(obliczono));
    LName->setText(QStringLiteral("PIT-RC za okres %1 - %2")
                       .arg(DisplayDate(od), DisplayDate(doDnia)));
    const int wynik = ShowModal();
    return wynik == kKorekta ? kKorekta : 0;
}

void TfmPITRCVerification::ZaznaczJakoZweryfikowana(TADOConnection& connection, int idDeklaracji, bool zweryfikowana)
{
    const QVariantMap p{{QStringLiteral("id"), idDeklaracji}, {QStringLiteral("z"), zweryfikowana ? 1 : 0}};
    connection.Exec(QStringLiteral("delete from KP_D_PITRCV where ID_DEKLARACJI = :id"), p);
    connection.Exec(QStringLiteral("insert into KP_D_PITRCV (ID_DEKLARACJI, ZWERYFIKOWANA) values (:id, :z)"), p);
}

int ZweryfikujPITRC(int idUdzialowca, const QDate& pierwszyOkres, const QDate& dataGraniczna)
{
    if (pierwszyOkres < QDate(2025, 1, 1))
        return 0;
    TADOConnection& connection = *DataM->EditConnection;
    struct Wiersz
    {
        int id;
        QDate od;
        QDate doDnia;
    };
    QList<Wiersz> wiersze;
    for (auto rows = connection.Query(
             QStringLiteral("select ID, MIESIAC_ROK, Data_Do from KP_DEKLARACJA where ID_UDZIALOWCA = :p and ID_WZORCA in "
                            "(select ID from KP_WZORZEC_DEKLARACJI where TYP = 505) and MIESIAC_ROK >= :od and "
                            "Data < :poGranicy and WLASCIWA = 1 and ID not in (select ID_DEKLARACJI from "
                            "KP_D_PITRCV where coalesce(ZWERYFIKOWANA, 0) = 1) order by MIESIAC_ROK"),
             {{QStringLiteral("p"), idUdzialowca},
              {QStringLiteral("od"), pierwszyOkres.toString(Qt::ISODate)},
              {QStringLiteral("poGranicy"), dataGraniczna.addDays(1).toString(Qt::ISODate)}});
         rows && !rows->AtEnd(); rows->Next()) {
        const QDate od = dzien(rows->Value(1));
        QDate doDnia = dzien(rows->Value(2));
        if (!doDnia.isValid())
            doDnia = QDate(od.year(), od.month(), od.daysInMonth());
        wiersze.append({rows->Value(0).toInt(), od, doDnia});
    }
    if (wiersze.isEmpty()) {
        MsgBox(QStringLiteral("Brak formularzy do zweryfikowania."), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return 0;
    }
    for (int i = 0; i < wiersze.size();) {
        const Wiersz& w = wiersze[i];
        WeryfikacjaPITRCWToku = true;
        int odpowiedz = 0;
        {
            TfmPITRCVerification okno;
            okno.IdDeklaracji = w.id;
            odpowiedz = okno.RunVerification(idUdzialowca, w.od, w.doDnia, dataGraniczna, connection);
        }
        if (odpowiedz == kDoWeryfikacji) {
            WeryfikacjaPITRCWToku = false;
            ++i;
        } else if (odpowiedz == kKorekta) {
            ListaParametrow.AddParametr(QStringLiteral("DataOdPITRC"), w.od);
            ListaParametrow.AddParametr(QStringLiteral("DataDoPITRC"), w.doDnia);
            OpenDeclaration(505, -1, -1, 0, false);
            // The same declaration again: its correction now stands for its period.
        } else {
            WeryfikacjaPITRCWToku = false;
            MsgBox(QStringLiteral("Brak innych formularzy do skorygowania."), QStringLiteral("Informacja"),
                   MB_ICONINFORMATION);
            return 1;
        }
    }
    MsgBox(QStringLiteral("Brak innych formularzy do skorygowania."), QStringLiteral("Informacja"), MB_ICONINFORMATION);
    return 0;
}

int ZweryfikujPITRCUdzialowca()
{
    const QVariant data = DataM->EditConnection->Scalar(
        QStringLiteral("select Op_Data from aktywnosc_wfs where Nazwa_wfs like 'dormo9006%' order by Op_Data desc limit 1"));
    const QDate graniczna = data.isNull() ? QDate(2025, 5, 1) : dzien(data);
    return ZweryfikujPITRC(TAktualnyUdzialowiec::ID, QDate(2025, 1, 1), graniczna);
}

void ZmienNaNiezweryfikowany(int idDeklaracji)
{
    TfmPITRCVerification::ZaznaczJakoZweryfikowana(*DataM->EditConnection, idDeklaracji, false);
}

#include "moc_PITRCVerification.cpp"
