// The month's registrations for the payer program of ZUS as a user makes them from "Płace" →
// "Zgłoszenia ZUS pracowników": the list of the employees whose insurance starts or ends within
// the dates, and "Eksportuj", which writes them as one KEDU file where the user chooses, with its
// lines in the event log; the exporter the program option names; what stops an export; the
// deregistration reason on the employee's card; the right that guards the list. The file meets the
// published KEDU schema of ZUS.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/staff/Pracownik.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "dormo/zusexport/PracownikZgloszenieB.h"
#include "dormo/zusexport/ZusExport.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/KeduSchema.h"
#include "support/GridTexts.h"
#include "support/SignedInCompany.h"

namespace {

const QString kStart = QStringLiteral("Eksport ZUS - Zgłoszenie - Start");
const QString kStop = QStringLiteral("Eksport ZUS - Zgłoszenie - Stop");

struct Insured
{
    QString surname;
    QString name;
    QString pesel;
    QString born;
    int sex;
    QString title;
    bool social;
    QString hired;
    QString dismissed;
    QString health;
    QString reason;
    QString citizenship;
};

class ZusRegistrationsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterZusExport();
        SignedInCompany::SetUp();
        Db().Exec(QStringLiteral("update FIRMA set NIP = '526-104-08-28', REGON = '012345678' where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
    }

    int Employee(const Insured& e)
    {
        const int id = ++m_next;
        const auto text = [](const QString& value) {
            return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
        };
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, PESEL, "
                                 "DATA_URODZENIA, PLEC, OBYWATELSTWO) values (:id, :f, :n, :i, :p, :d, :s, :o)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), e.surname},
                   {QStringLiteral("i"), e.name},
                   {QStringLiteral("p"), text(e.pesel)},
                   {QStringLiteral("d"), text(e.born)},
                   {QStringLiteral("s"), e.sex},
                   {QStringLiteral("o"), text(e.citizenship)}});
        const int social = e.social ? 1 : 0;
        Db().Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA, "
                                 "TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, ORentowe, OChorobowe, OWypadkowe, "
                                 "OZdrowotne_Data, KOD_WYREJESTROWANIA) values (:id, :z, :w, :t, :s, :s, :s, :s, :h, :k)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("z"), text(e.hired)},
                   {QStringLiteral("w"), text(e.dismissed)},
                   {QStringLiteral("t"), text(e.title)},
                   {QStringLiteral("s"), social},
                   {QStringLiteral("h"), text(e.health)},
                   {QStringLiteral("k"), text(e.reason)}});
        return id;
    }

    // March 2025: one hired with every insurance, one contractor insured for health only, one
    // dismissed at the end of the month, and one hired in February, who gives nothing.
    void March()
    {
        Employee({QStringLiteral("Kowalski"), QStringLiteral("Jan"), QStringLiteral("85010112345"),
                  QStringLiteral("1985-01-01"), 1, QStringLiteral("011000"), true, QStringLiteral("2025-03-03"), {},
                  QStringLiteral("2025-03-03"), {}, QStringLiteral("polskie")});
        Employee({QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("90020254321"),
                  QStringLiteral("1990-02-02"), 2, QStringLiteral("041100"), false, QStringLiteral("2025-03-10"), {},
                  QStringLiteral("2025-03-10"), {}, {}});
        Employee({QStringLiteral("Wiśniewski"), QStringLiteral("Piotr"), QStringLiteral("70030398765"),
                  QStringLiteral("1970-03-03"), 1, QStringLiteral("011000"), true, QStringLiteral("2020-01-02"),
                  QStringLiteral("2025-03-31"), QStringLiteral("2020-01-02"), QStringLiteral("100"), {}});
        Employee({QStringLiteral("Zieliński"), QStringLiteral("Adam"), QStringLiteral("80040412345"),
                  QStringLiteral("1980-04-04"), 1, QStringLiteral("011000"), true, QStringLiteral("2025-02-20"), {},
                  QStringLiteral("2025-02-20"), {}, {}});
    }

    TFPracownikZgloszenieB* OpenRegistrations(const QDate& from, const QDate& to)
    {
        RunCommand(QStringLiteral("mZgloszeniaZUS"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFPracownikZgloszenieB*>(window)) {
                list->EOd->setDate(from);
                list->EDo->setDate(to);
                return list;
            }
        ADD_FAILURE() << "The list of registrations did not open";
        return nullptr;
    }

    QStringList LogLines() const
    {
        QStringList lines;
        for (const QString& line : NewLogLines())
            if (line.contains(u"Eksport ZUS"))
                lines << line;
        return lines;
    }

    QString Folder() const { return TempPath() + QStringLiteral("/zgloszenia"); }
    QStringList WrittenFiles() const { return QDir(Folder()).entryList(QDir::Files); }

    void SetOption(const QString& value)
    {
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("EksportZUS"), value, TOpcjeSystemowe::KindText, 0, 0, 0);
    }

    int m_next = 7000;
};

// Each line of the log entries holds its text; the two lines come in order.
void ExpectStartAndStop(const QStringList& lines)
{
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(kStart)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(kStop)) << lines[1].toStdString();
}

TEST_F(ZusRegistrationsTest, MarchGivesOneKeduFileOfItsRegistrationsWhereTheUserSavesIt)
{
    March();
    ASSERT_TRUE(QDir().mkpath(Folder()));
    DataM->WriteIni(QStringLiteral("EksportyZUS"), QStringLiteral("Zgloszenia_DIR"), Folder());
    TFPracownikZgloszenieB* list = OpenRegistrations(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Dokument")),
              (QStringList{QStringLiteral("ZUSZUA"), QStringLiteral("ZUSZZA"), QStringLiteral("ZUSZWUA")}));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")),
              (QStringList{QStringLiteral("Kowalski"), QStringLiteral("Nowak"), QStringLiteral("Wiśniewski")}));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Brakujące dane")), (QStringList{QString(), QString(), QString()}));

    // The user names the file without its extension: the dialog's default one is added.
    const QString chosen = Folder() + QStringLiteral("/marzec");
    Ui->QueueFile(chosen);
    list->BUpdate->click();

    const ScriptedUi::Shown dialog = Ui->Requests().constLast();
    EXPECT_EQ(dialog.kind, UiKind::SaveFile);
    EXPECT_EQ(dialog.folder, QDir(Folder()).filePath(QStringLiteral("Zgl_") +
                                                     QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    EXPECT_EQ(dialog.filter, QStringLiteral("Pliki eksportu do aplikacji Płatnik (*.xml)"));
    QFile written(chosen + QStringLiteral(".xml"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The day the documents are filled in is today's; the file kept was filled in on 1 April 2025.
    QByteArray bytes = written.readAll();
    bytes.replace(QDate::currentDate().toString(Qt::ISODate).toUtf8(), "2025-04-01");
    QFile expected(QStringLiteral(DORMO_ZUS_DATA_DIR "/zgloszenia-2025-03.xml"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(expected.readAll()));
    EXPECT_EQ(KeduObjections(bytes), QStringList());
    ExpectKeduObjections(
        bytes,
        {{"a title code with a letter", QStringLiteral("<p1>0110</p1>"), QStringLiteral("<p1>01A0</p1>"),
          QStringLiteral("'01A0' is not accepted by the pattern '\\d{4}'")},
         {"an insurance marked with a cross", QStringLiteral("<p2>1</p2>"), QStringLiteral("<p2>X</p2>"),
          QStringLiteral("'X' is not a valid value of the atomic type '{http://www.zus.pl/2026/KEDU_5_7}t_TAK_NIE_1'")},
         {"the deregistration without its day", QStringLiteral("<p2>2025-03-31</p2>"), QString(),
          QStringLiteral("This element is not expected. Expected is ( {http://www.zus.pl/2026/KEDU_5_7}p2 )")}});
    ExpectStartAndStop(LogLines());
}

// Nothing to register opens no dialog and writes nothing; a cancelled dialog writes nothing
// either. The export runs to its stop line both times.
TEST_F(ZusRegistrationsTest, NothingToRegisterOrACancelledDialogWritesNoFile)
{
    March();
    ASSERT_TRUE(QDir().mkpath(Folder()));
    TFPracownikZgloszenieB* list = OpenRegistrations(QDate(2025, 4, 1), QDate(2025, 4, 30));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(GridColumnTexts(list->DBGrid, QStringLiteral("Dokument")).isEmpty());
    ASSERT_TRUE(list->BUpdate->isEnabled());
    const qsizetype shown = Ui->Requests().size();
    list->BUpdate->click();
    EXPECT_EQ(Ui->Requests().size(), shown);
    ExpectStartAndStop(LogLines());

    list->EOd->setDate(QDate(2025, 3, 1));
    list->EDo->setDate(QDate(2025, 3, 31));
    Ui->QueueFile(QString());
    list->BUpdate->click();
    EXPECT_EQ(Ui->Requests().constLast().kind, UiKind::SaveFile);
    EXPECT_TRUE(WrittenFiles().isEmpty());
    EXPECT_EQ(LogLines().size(), 4);
}

// The option names the program's own exporter; an empty one or a name the program does not
// know stops the export with its message, before any dialog, and the stop line is still written.
TEST_F(ZusRegistrationsTest, TheOptionMustNameABuiltInExporter)
{
    March();
    const struct
    {
        QString option;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Nie określono nazwy biblioteki eksportowej!")},
        {QStringLiteral("ZUSEXP.DLL"), QStringLiteral("Brak biblioteki ZUSEXP.DLL")},
    };
    TFPracownikZgloszenieB* list = OpenRegistrations(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_NE(list, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option.toStdString());
        SetOption(c.option);
        const qsizetype shown = Ui->Requests().size();
        Ui->ExpectMessage(c.message);
        list->BUpdate->click();
        ASSERT_EQ(Ui->Requests().size(), shown + 1);
        EXPECT_EQ(Ui->Requests().constLast().kind, UiKind::MessageBox);
        EXPECT_EQ(Ui->Requests().constLast().text, c.message);
    }
    EXPECT_EQ(LogLines().size(), 4);
    EXPECT_TRUE(LogLines()[3].contains(kStop));

    // The name in any case.
    SetOption(QStringLiteral("kedu"));
    Ui->QueueFile(QString());
    list->BUpdate->click();
    EXPECT_EQ(Ui->Requests().constLast().kind, UiKind::SaveFile);
}

// A registration lacking the PESEL, the title code, the birth date or (leaving) the reason is not
// written half: the list shows what each lacks, and the export names them and writes nothing.
TEST_F(ZusRegistrationsTest, ARegistrationLackingDataIsMarkedAndStopsTheExport)
{
    Employee({QStringLiteral("Bez"), QStringLiteral("Danych"), {}, {}, 1, QStringLiteral("0110"), true,
              QStringLiteral("2025-03-03"), {}, {}, {}, {}});
    Employee({QStringLiteral("Odchodzący"), QStringLiteral("Jan"), QStringLiteral("70030398765"),
              QStringLiteral("1970-03-03"), 1, QStringLiteral("011000"), true, QStringLiteral("2020-01-02"),
              QStringLiteral("2025-03-31"), {}, {}, {}});
    Employee({QStringLiteral("Pełny"), QStringLiteral("Adam"), QStringLiteral("85010112345"),
              QStringLiteral("1985-01-01"), 1, QStringLiteral("011000"), true, QStringLiteral("2025-03-05"), {}, {},
              {}, {}});
    TFPracownikZgloszenieB* list = OpenRegistrations(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Brakujące dane")),
              (QStringList{QStringLiteral("PESEL, kod tytułu ubezpieczenia, data urodzenia"), QString(),
                           QStringLiteral("kod przyczyny wyrejestrowania")}));

    const QString message = QStringLiteral("Nie wyeksportowano zgłoszeń. Brakuje danych:\n"
                                           "Bez Danych (ZUSZUA): PESEL, kod tytułu ubezpieczenia, data urodzenia\n"
                                           "Odchodzący Jan (ZUSZWUA): kod przyczyny wyrejestrowania");
    Ui->ExpectMessage(message);
    list->BUpdate->click();
    EXPECT_EQ(Ui->Requests().constLast().text, message);
    ExpectStartAndStop(LogLines());
}

// The card keeps the reason of deregistration beside the dismissal date; the list shows it.
TEST_F(ZusRegistrationsTest, TheCardKeepsTheDeregistrationReason)
{
    const int id = Employee({QStringLiteral("Wiśniewski"), QStringLiteral("Piotr"), QStringLiteral("70030398765"),
                             QStringLiteral("1970-03-03"), 1, QStringLiteral("011000"), true,
                             QStringLiteral("2020-01-02"), {}, QStringLiteral("2020-01-02"), {}, {}});
    RunCommand(QStringLiteral("mPracownicy"));
    TFPracownikB* employees = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* found = qobject_cast<TFPracownikB*>(window))
            employees = found;
    ASSERT_NE(employees, nullptr);
    ASSERT_TRUE(employees->DBGrid->LocateKey(id));
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        EXPECT_EQ(card.CKodWyrejestrowania->currentText(), QString());
        QStringList offered;
        for (int i = 0; i < card.CKodWyrejestrowania->count(); ++i)
            offered << card.CKodWyrejestrowania->itemText(i);
        EXPECT_EQ(offered, (QStringList{QString(), QStringLiteral("100 - ustanie tytułu do ubezpieczeń"),
                                        QStringLiteral("500 - zgon osoby ubezpieczonej"),
                                        QStringLiteral("600 - inna przyczyna")}));
        card.CZwolnienie->setChecked(true);
        card.EZwolnienie->setDate(QDate(2025, 3, 31));
        card.CKodWyrejestrowania->setCurrentIndex(card.CKodWyrejestrowania->findData(QStringLiteral("100")));
        card.BOK->click();
    });
    employees->BUpdate->click();
    EXPECT_EQ(CommittedScalar(QStringLiteral("select KOD_WYREJESTROWANIA from KP_DANE_PRACOWNIKA where ID_PRACOWNIKA = :id"),
                              {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("100"));

    TFPracownikZgloszenieB* list = OpenRegistrations(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Przyczyna wyrej.")), QStringList{QStringLiteral("100")});
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        EXPECT_EQ(card.CKodWyrejestrowania->currentData().toString(), QStringLiteral("100"));
        card.reject();
    });
    ASSERT_TRUE(employees->DBGrid->LocateKey(id));
    employees->BUpdate->click();
}

// The list is the employees': a clerk without their right is refused it.
TEST_F(ZusRegistrationsTest, TheListNeedsTheEmployeesRight)
{
    const ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.Plac.Prac")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Płace / Pracownicy\""));
    RunCommand(QStringLiteral("mZgloszeniaZUS"));
    for (QWidget* window : OpenChildWindows())
        EXPECT_EQ(qobject_cast<TFPracownikZgloszenieB*>(window), nullptr);
}

// The official code lists the export relies on, as their sources give them.
TEST_F(ZusRegistrationsTest, SeedsHoldTheOfficialCodes)
{
    EXPECT_EQ(Joined(Db(), QStringLiteral("select KOD || ' ' || OPIS from KP_KOD_WYREJESTROWANIA order by KOD")),
              QStringLiteral("100 ustanie tytułu do ubezpieczeń,500 zgon osoby ubezpieczonej,600 inna przyczyna"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select OBOWIAZUJE_OD || ' ' || PRZESTRZEN_NAZW from KP_KEDU_WERSJA "
                                          "order by OBOWIAZUJE_OD")),
              QStringLiteral("2024-01-01 http://www.zus.pl/2024/KEDU_5_6,2026-04-25 http://www.zus.pl/2026/KEDU_5_7"));
}

} // namespace
