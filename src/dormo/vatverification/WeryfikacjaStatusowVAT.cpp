#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FmEditBox.h"
#include "dormo/framework/FmListBox.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/taxidentity/StatusVATKontrahentow.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/net/NetworkState.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

std::function<bool()> CzyJestPolaczenieZInternetem = [] { return IsInternetConnected(); };
std::function<QList<int>(const QStringList& nips)> ZapytajOStatusyVAT;

namespace {

constexpr int kStatementKind = -10;
constexpr int kContractorObject = 4;
constexpr int kVatStatusKind = 2;

bool verificationRunning = false;

struct Candidate
{
    QString Nip;
    int Contractor = 0;
    int Status = 3;
    QDate Date;
    int User = 0;
};

struct Entry
{
    QString Nip;
    QDate Date;
    int User = 0;
    int Status = 3;
};

// The stored status of the service's answer: active 1, exempt 2, not registered or not in the
// register 0, anything else not verified.
int statusOfAnswer(int serviceCode)
{
    switch (serviceCode) {
    case wpvat::Czynny: return 1;
    case wpvat::Zwolniony: return 2;
    case wpvat::Niezarejestrowany:
    case wpvat::BrakWRejestrze: return 0;
    default: return 3;
    }
}

QList<int> askService(const QStringList& nips)
{
    if (ZapytajOStatusyVAT) return ZapytajOStatusyVAT(nips);
    TVelmoWPVAT bridge(DataM->BrowseConnection, false);
    TWaitCursor wait;
    return bridge.ActiveVatPayerStatuses(nips, false, QDate::currentDate());
}

QString objectText(const TWeryfikacjaVAT& run)
{
    if (run.IDRejestru != 0) {
        const QString name = DataM->BrowseConnection
                                 ->Scalar(QStringLiteral("select NAZWA from KP_REJESTR_VAT where ID = :id"),
                                          {{QStringLiteral("id"), run.IDRejestru}})
                                 .toString()
                                 .trimmed();
        return QStringLiteral(" dla rejestru \"") + name + u'"';
    }
    if (run.TypObiektu == 3) return QStringLiteral(" dla deklaracji VAT-7");
    if (run.TypObiektu == 49) return QStringLiteral(" dla załącznika VAT-ZD deklaracji VAT-7");
    return {};
}

} // namespace

QString vatstatus::TekstStatusu(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Nieczynny");
    case 1: return QStringLiteral("Czynny");
    case 2: return QStringLiteral("Zwolniony");
    case 3: return QStringLiteral("Nieweryfikowany");
    case 4: return QStringLiteral("Przeterminowany");
    default: return {};
    }
}

int WeryfikujStatusyVATKontrahentow(const TWeryfikacjaVAT& run, bool* stop, QString* error)
{
    if (!CzyJestPolaczenieZInternetem()) {
        MsgBoxAlert(QStringLiteral("Brak połączenia z Internetem lub jest ono niestabilne, statusy VAT podatników nie "
                                   "mogą być w tej chwili zweryfikowane."));
        return -1;
    }
    // A click that arrives while the run lets messages through does not start a second run.
    if (verificationRunning) return 0;
    verificationRunning = true;
    struct Guard
    {
        ~Guard() { verificationRunning = false; }
    } guard;
    if (stop) *stop = false;
    TFWeryfikacjaKontrahentow window(QApplication::activeWindow());
    try {
        window.setWindowTitle(QStringLiteral("Pobieranie kontrahentów z rejestru...."));
        window.P1->setText(QString());
        window.P2->setText(QStringLiteral("Trwa weryfikacja kontrahentów"));
        window.ProgressBar->setRange(0, 0);
        window.show();
        QApplication::processEvents();

        TADOConnection& connection = *DataM->EditConnection;
        std::vector<Candidate> candidates;
        {
            const auto rows = connection.ExecProc(
                QStringLiteral("KP_VAT_StatusyDoWyznaczenia"),
                {run.IDFirmy, run.IDRejestru, run.Kierunek, run.TypVAT, run.DataOd, run.DataDo,
                 run.AktualizujRejestry ? 1 : 0, run.TylkoOdliczalne ? 1 : 0, run.BezParagonow ? 1 : 0,
                 run.TylkoEwidencjaNIP ? 1 : 0, run.CzyVAT150 ? 1 : 0});
            for (; rows && !rows->AtEnd(); rows->Next()) {
                Candidate c;
                c.Nip = rows->Value(0).toString();
                c.Contractor = rows->Value(1).toString().toInt();
                c.Status = rows->Value(2).toInt();
                c.Date = rows->Value(3).toDate();
                c.User = rows->Value(4).toInt();
                candidates.push_back(c);
            }
        }
        const int total = int(candidates.size());
        window.setWindowTitle(run.TytulPostepu);
        window.ProgressBar->setRange(0, total);
        window.ProgressBar->setValue(0);
        THandleException::SaveToEventLog(
            QStringLiteral("Weryfikacja statusów VAT rozpoczęta. Firma: %1, okres: %2 - %3, kontrahentów do sprawdzenia: %4")
                .arg(run.IDFirmy)
                .arg(run.DataOd.toString(QStringLiteral("dd.MM.yyyy")), run.DataDo.toString(QStringLiteral("dd.MM.yyyy")))
                .arg(total));

        const QDate today = QDate::currentDate();
        std::vector<Entry> entries;
        QStringList unverifiable;
        bool interrupted = false;
        QString message;
        int counter = 0;
        int verified = 0;
        int remaining = 0;
        const auto interrupt = [&](const QString& why) {
            interrupted = true;
            message = why;
            verified = counter;
            remaining = total - counter;
        };
        // Whether the row is asked of the service: a valid NIP whose stored status is not an active
        // one verified within the days given.
        const auto reused = [&](const Candidate& c) {
            const qint64 age = c.Date.isValid() ? c.Date.daysTo(today) : std::numeric_limits<qint64>::max();
            return age <= run.DniWaznosci && c.Status == 1;
        };
        int next = 0;
        while (next < total && !interrupted) {
            // The next batch: the rows up to the thirtieth that has to be asked.
            QList<int> asked;
            int end = next;
            while (end < total && asked.size() < TVelmoWPVAT::MaxBatch) {
                const Candidate& c = candidates[size_t(end)];
                if (!reused(c) && TWalidator::NIP::IsValid(c.Nip)) asked << end;
                ++end;
            }
            QMap<int, int> answers;
            int failedAt = -1;
            QString failure;
            if (!asked.isEmpty()) {
                QStringList nips;
                for (int row : asked)
                    nips << candidates[size_t(row)].Nip;
                try {
                    const QList<int> statuses = askService(nips);
                    for (int k = 0; k < asked.size(); ++k)
                        answers.insert(asked[k], statusOfAnswer(k < statuses.size() ? statuses[k] : wpvat::Nieustalony));
                } catch (const EAbort&) {
                    failedAt = asked.first();
                    failure = QStringLiteral("Weryfikację przerwał użytkownik.");
                } catch (const Exception& batchError) {
                    // The register refused the batch: asked one by one, the NIPs before the one it
                    // refuses are still verified and the run stops exactly there.
                    if (asked.size() == 1) {
                        failedAt = asked.first();
                        failure = batchError.Message;
                    }
                    for (int k = 0; k < asked.size() && failedAt < 0; ++k) {
                        try {
                            const QList<int> one = askService({nips[k]});
                            answers.insert(asked[k], statusOfAnswer(one.isEmpty() ? wpvat::Nieustalony : one.first()));
                        } catch (const EAbort&) {
                            failedAt = asked[k];
                            failure = QStringLiteral("Weryfikację przerwał użytkownik.");
                        } catch (const Exception& e) {
                            failedAt = asked[k];
                            failure = e.Message;
                        }
                    }
                }
            }
            for (int row = next; row < end; ++row) {
                if (row == failedAt) {
                    interrupt(failure);
                    break;
                }
                Candidate& c = candidates[size_t(row)];
                Entry entry{c.Nip, c.Date, c.User, c.Status};
                if (!reused(c)) {
                    if (answers.contains(row)) {
                        entry.Status = answers.value(row);
                    } else {
                        entry.Status = 3;
                        unverifiable << c.Nip;
                    }
                    entry.Date = today;
                    entry.User = run.IDUzytkownika;
                    DataM->EditConnection->ExecProc(QStringLiteral("KP_AktualizujStatusyObiektow"),
                                                    {kContractorObject, c.Contractor, kVatStatusKind, entry.Status,
                                                     TAktualnyUzytkownik::ID});
                }
                ++counter;
                window.ProgressBar->setValue(counter);
                window.P1->setText(QStringLiteral("Postęp : ") + QString::number(counter) + QStringLiteral(" z ") +
                                   QString::number(total));
                entries.push_back(entry);
            }
            if (!interrupted) {
                if (TStatusVATKontrahentow::PoPartii) TStatusVATKontrahentow::PoPartii(window);
                QApplication::processEvents();
                if (window.Anulowano && counter < total) interrupt(QStringLiteral("Weryfikację przerwał użytkownik."));
            }
            next = end;
        }
        window.hide();

        {
            TFFmListBox list(QApplication::activeWindow());
            list.setWindowTitle(QStringLiteral("Weryfikacja statusu podatnika VAT"));
            list.lbTytul->setText(QStringLiteral(" NIP = DataWeryfikacji;Czynny"));
            for (const Entry& e : entries)
                list.AddRow(e.Nip, e.Date, vatstatus::TekstStatusu(e.Status));
            list.ShowModal();
        }

        // The number first, so the statement, its number and its rows are written together.
        QString number;
        QString numberTemplate;
        if (Dormos::PobierzUstawieniaNumeracji(kStatementKind, numberTemplate, 0) && !numberTemplate.isEmpty()) {
            if (!Dormos::NadajNumerDokumentu(-1, kStatementKind, numberTemplate, number, TDateTime(today)))
                number.clear();
        }
        if (interrupted && number.isEmpty()) number = QStringLiteral("(przerwano)");
        if (number.isEmpty()) {
            TFFmEditBox box(QApplication::activeWindow());
            box.setWindowTitle(QStringLiteral("Uzupełnianie numeru zestawienia "));
            box.lbTytul->setText(QStringLiteral("Wprowadź numer zestawienia wyników weryfikacji."));
            box.lbKomunikat->setText(QStringLiteral(
                "Na formatce konfiguracji numeracji dokumentów można włączyć automatyczne numerowanie tych zestawień"));
            number = box.ShowModal() == mrOk ? box.ebText->text() : QStringLiteral("(brak numeru)");
        }

        int id = 0;
        bool replaced = false;
        connection.RunInTransaction([&](TADOConnection& c) {
            const auto header = c.ExecProc(QStringLiteral("KP_VAT_WERYFIKACJE_WstawNaglowek"),
                                           {run.IDFirmy, run.IDUzytkownika, today, number, run.DataOd, run.DataDo,
                                            run.TypObiektu, run.IDObiektu, interrupted ? 1 : 0});
            id = header && !header->AtEnd() ? header->Value(0).toInt() : 0;
            replaced = id < 0;
            id = std::abs(id);
            if (id == 0) throw Exception(QStringLiteral("Nie udało się zapisać nagłówka zestawienia."));
            for (const Entry& e : entries)
                c.Exec(QStringLiteral("insert into KP_VAT_STATUS_VAT (IDSprawdzenia, NIPL, STATUS_VAT, IDUzytkownika, "
                                      "DataSprawdzenia) values (:id, :nip, :status, :uzytkownik, :data)"),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("nip"), e.Nip},
                        {QStringLiteral("status"), e.Status},
                        {QStringLiteral("uzytkownik"), e.User},
                        {QStringLiteral("data"), e.Date.isValid() ? QVariant(e.Date.toString(Qt::ISODate)) : QVariant()}});
            return true;
        });

        QString summary = QStringLiteral("1. Zestawienie numerów NIP i statusów podatników \r\nza okres od ") +
                          run.DataOd.toString(Qt::ISODate) + QStringLiteral(" do ") + run.DataDo.toString(Qt::ISODate) +
                          objectText(run) +
                          (interrupted ? QStringLiteral(" jest NIEKOMPLETNE.") : QStringLiteral(" sporządzone pomyślnie."));
        int item = 1;
        const auto nextItem = [&] { return QStringLiteral("\r\n\r\n") + QString::number(++item); };
        if (interrupted)
            summary += nextItem() + QStringLiteral(". Weryfikacja została przerwana. Sprawdzono ") +
                       QString::number(verified) + QStringLiteral(" kontrahentów, pozostało ") +
                       QString::number(remaining) +
                       QStringLiteral(". Weryfikacja jest niekompletna, więc deklaracji nie należy składać.\r\nKomunikat "
                                      "błędu weryfikacji : ") +
                       message;
        if (!unverifiable.isEmpty())
            summary += nextItem() +
                       QStringLiteral(". Poniższych numerów NIP nie udało się zweryfikować, prawdopodobnie z powodu "
                                      "błędnego numeru :") +
                       QStringLiteral("\r\n") + unverifiable.join(QStringLiteral("\r\n"));
        const int notActive = connection
                                  .Scalar(QStringLiteral("select count(*) from KP_VAT_STATUS_VAT where STATUS_VAT = 0 "
                                                         "and IDSprawdzenia = :id"),
                                          {{QStringLiteral("id"), id}})
                                  .toInt();
        if (notActive != 0)
            summary += nextItem() +
                       QStringLiteral(". Liczba podatników w rejestrze nie będących czynnymi podatnikami VAT : ") +
                       QString::number(notActive) + (interrupted ? QStringLiteral(" (w sprawdzonej części)") : QString());
        if (!number.isEmpty())
            summary += nextItem() + QStringLiteral(". Numer zestawienia wyników weryfikacji : ") + number + u'.';
        if (replaced) summary += QStringLiteral(" Poprzednie zestawienie za ten okres zostało usunięte. ");

        if (interrupted)
            THandleException::SaveToEventLog(QStringLiteral("Weryfikacja statusów VAT przerwana. Firma: ") +
                                                 QString::number(run.IDFirmy) + QStringLiteral(", zestawienie: ") +
                                                 QString::number(id) + QStringLiteral(", sprawdzono: ") +
                                                 QString::number(verified) + QStringLiteral(", pozostało: ") +
                                                 QString::number(remaining) + QStringLiteral(", błąd: ") +
                                                 message.left(200),
                                             EVENTLOG_WARNING_TYPE);
        if (interrupted && stop) {
            const int answer = MsgBox(summary + QStringLiteral("\r\n\r\nCzy kontynuować mimo niekompletnej weryfikacji?"),
                                      QStringLiteral("Uwaga"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
            *stop = answer != IDYES;
        } else {
            MsgBox(summary, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        }
        if (error) *error = message;
        return id;
    } catch (const Exception& e) {
        window.hide();
        THandleException::Do(e, QStringLiteral("Weryfikacja statusów VAT kontrahentów"), QString());
        return 0;
    }
}

TFVATWeryfikacje::TFVATWeryfikacje(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FVATWeryfikacje"));
    setWindowTitle(QStringLiteral("Weryfikacja NIP"));
    Belka->hide();
    auto* layout = new QVBoxLayout(Client);
    lbKomunikat = new QLabel;
    lbKomunikat->setObjectName(QStringLiteral("lbKomunikat"));
    lbKomunikat->setText(QStringLiteral(
        "Funkcja służy do weryfikacji statusu podatnika VAT dla numerów NIP występujących w rejestrze VAT za wskazany "
        "okres. Do weryfikacji statusu wykorzystywany jest portal podatkowy dostępny na stronach Ministerstwa Finansów. "
        "Zweryfikowane zostają numery NIP występujące w pozycjach rejestrów VAT, które dotyczą wybranego okresu. "));
    layout->addWidget(NewMessageShape(Client, lbKomunikat));
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Zestawienie dla okresu : "), Client));
    cbMiesiacKwartal = new QComboBox(Client);
    cbMiesiacKwartal->setObjectName(QStringLiteral("cbMiesiacKwartal"));
    cbMiesiacKwartal->addItems(ListaMiesiecyIKwartalow.split(QStringLiteral("\r\n")));
    period->addWidget(cbMiesiacKwartal);
    csRok = new QSpinBox(Client);
    csRok->setObjectName(QStringLiteral("csRok"));
    csRok->setRange(2000, 3000);
    // Chosen with the arrows only.
    if (auto* edit = csRok->findChild<QLineEdit*>()) edit->setReadOnly(true);
    period->addWidget(csRok);
    period->addStretch(1);
    layout->addLayout(period);
    auto* skip = new QHBoxLayout;
    cbPominNieprzeterminowane = new QCheckBox(
        QStringLiteral("Pomiń sprawdzanie NIP, jeżeli od ostatniego sprawdzenia nie minęło (dni)..."), Client);
    cbPominNieprzeterminowane->setObjectName(QStringLiteral("cbPominNieprzeterminowane"));
    cbPominNieprzeterminowane->setChecked(true);
    skip->addWidget(cbPominNieprzeterminowane);
    csDni = new QSpinBox(Client);
    csDni->setObjectName(QStringLiteral("csDni"));
    csDni->setRange(0, 3000);
    skip->addWidget(csDni);
    skip->addStretch(1);
    layout->addLayout(skip);
    layout->addStretch(1);
    BOK->setText(QStringLiteral("Wykonaj  zestawienie"));

    const int year = MiesiacAktualny.Rok > 0 ? MiesiacAktualny.Rok : QDate::currentDate().year();
    csRok->setValue(year);
    const int month = MiesiacAktualny.Miesiac > 0 ? MiesiacAktualny.Miesiac : QDate::currentDate().month();
    cbMiesiacKwartal->setCurrentIndex(month - 1);
    csDni->setValue(ProgramOptions::NiewaznyKontrahent);
    const QString ids = GetParameter(QStringLiteral("IDRejestruWeryfikowanego")).toString();
    RegisterIds = ids.split(u',', Qt::SkipEmptyParts);
    ProgressTitle = GetParameter(QStringLiteral("OpisWeryfikacji")).toString();
}

void TFVATWeryfikacje::Okres(int item, int year, QDate& from, QDate& to)
{
    if (item >= 12) {
        const int first = 1 + (item - 12) * 3;
        from = QDate(year, first, 1);
        to = from.addMonths(3).addDays(-1);
    } else {
        from = QDate(year, item + 1, 1);
        to = from.addMonths(1).addDays(-1);
    }
}

void TFVATWeryfikacje::BOKClick()
{
    QDate from;
    QDate to;
    Okres(cbMiesiacKwartal->currentIndex(), csRok->value(), from, to);
    const int days = cbPominNieprzeterminowane->isChecked() ? csDni->value() : 0;
    bool stop = false;
    for (const QString& id : RegisterIds) {
        if (stop) break;
        TWeryfikacjaVAT run;
        run.IDFirmy = TAktualnaFirma::ID;
        run.IDRejestru = id.trimmed().toInt();
        run.DataOd = from;
        run.DataDo = to;
        run.IDUzytkownika = TAktualnyUzytkownik::ID;
        run.DniWaznosci = days;
        run.AktualizujRejestry = true;
        run.TypObiektu = 6;
        run.IDObiektu = run.IDRejestru;
        run.TytulPostepu = ProgressTitle;
        WeryfikujStatusyVATKontrahentow(run, &stop, nullptr);
    }
}

void RegisterVatVerificationDialog()
{
    RegisterWindow(QStringLiteral("TFVATWeryfikacje"), [](QWidget* owner) {
        // Over the opener's window: the lists beneath are disabled while a dialog is shown.
        TFVATWeryfikacje dialog(owner ? owner->window() : nullptr);
        return dialog.ShowModal();
    });
}

#include "moc_WeryfikacjaStatusowVAT.cpp"
