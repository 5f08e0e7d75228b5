#include "dormo/notices/ZobowiazaniaViaSMS.h"

#include <cmath>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QIcon>
#include <QTreeWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/notices/Powiadomienia.h"
#include "dormo/sms/Wysylanie.h"
#include "dormo/sms/WysylanieSMS.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/vcl/Exception.h"

namespace {
const QString kBladWysylania = QStringLiteral("Podczas wysyłania wystąpił błąd:\n");
}

// ------------------------------------------------------------------------------ shared module

namespace {
int liczba(qint64 value)
{
    return dormo::db::VariantToInteger(QVariant(value));
}
} // namespace

bool TZobowiazaniaModul::Wczytaj()
{
    using namespace dormo::database;
    const QDate okres = Okno->Okres();
    QObject owner;
    TADOCommand* command = DataM->CreateIndependentConnection(&owner, 0);
    Okno->Krok();
    const std::vector<NoticePartner> lista =
        ListLiabilities(*command->Connection(), okres, TAktualnyUzytkownik::ID, KanalListy());
    Okno->Krok();
    // Each row complete before it is in the tree, the rows placed in it at once: the tree's model
    // hears of none of their cells. What is set on a row once its record is filled: its tick box
    // and amounts (its image and alignments follow from the record, see StalaKomorki).
    QList<QTreeWidgetItem*> osoby;
    std::vector<TPowiadomienieWezel*> wezly; // in tree order
    const auto wezel = [&](QTreeWidgetItem* parent, const QString& nazwa, const QString* kontakt,
                           qint64 partner, int ikona) {
        auto* node = new TPowiadomienieWezel();
        node->Dane = NowaDane(kontakt);
        node->Dane->ID_Udzialowca = liczba(partner);
        node->Dane->Ikona = ikona;
        node->setText(0, nazwa);
        if (parent)
            parent->addChild(node);
        else
            osoby.append(node);
        wezly.push_back(node);
        return node;
    };
    const auto wypelnij = [this](TPowiadomienieWezel* node) {
        const TZobowiazanieDane& dane = *node->Dane;
        if (MoznaWyslac(node)) SetStateIndex(node, 1);
        if (!dane.Kwota_Aktualna.isNull()) node->setText(4, KwotaTekst(dane.Kwota_Aktualna.toDouble()));
        if (!dane.Kwota_Doreczona.isNull()) node->setText(5, KwotaTekst(dane.Kwota_Doreczona.toDouble()));
    };
    const QString zrodlo = NoticeSourceTable();
    const auto zobowiazanie = [&](QTreeWidgetItem* parent, const NoticeLiability& l, const NoticePartner& p,
                                  const QString& firma) {
        TPowiadomienieWezel* node = wezel(parent, l.Type, &p.Contact, p.Id, l.Icon);
        TZobowiazanieDane& dane = *node->Dane;
        node->setText(1, firma);
        node->setText(2, l.Document);
        node->setText(3, l.Status);
        if (l.Amount) dane.Kwota_Aktualna = NoticeStatedAmount(*l.Amount);
        dane.Zrodlo_Tabela = zrodlo;
        dane.Zrodlo_ID = liczba(l.Id);
        if (l.Sending) {
            const NoticeSending& s = *l.Sending;
            if (s.Delivered) dane.Kwota_Doreczona = NoticeStatedAmount(*s.Delivered);
            dane.ID_Wysylki = liczba(s.Id);
            node->setText(6, s.Sent);
            node->setText(7, s.MessageStatus);
            node->setText(8, s.DeliveryStatus);
        }
        wypelnij(node);
    };
    Okno->Krok();
    {
        TBezOdswiezania bezOdswiezania(*Drzewo);
        Drzewo->clear();
        try {
            for (const NoticePartner& p : lista) {
                TPowiadomienieWezel* osoba = wezel(nullptr, p.Name, &p.Contact, p.Id, NoticePartnerIcon());
                wypelnij(osoba);
                for (const NoticeLiability& l : p.Own)
                    zobowiazanie(osoba, l, p, QString());
                for (const NoticeCompany& f : p.Companies) {
                    TPowiadomienieWezel* firma = wezel(osoba, f.Name, nullptr, p.Id, NoticeCompanyIcon());
                    firma->setText(1, f.Name);
                    wypelnij(firma);
                    for (const NoticeLiability& l : f.Liabilities)
                        zobowiazanie(firma, l, p, f.Name);
                }
            }
        } catch (...) {
            qDeleteAll(osoby); // a row that cannot be read: the page is left empty, the error shown
            throw;
        }
        for (std::size_t i = 0; i < wezly.size(); ++i)
            Pokoloruj(wezly[i], int(i));
        Drzewo->addTopLevelItems(osoby);
        for (QTreeWidgetItem* node : wezly)
            node->setExpanded(true);
    }
    Okno->Krok();
    Filtruj();
    Okno->Krok();
    return true;
}

QVariant TZobowiazaniaModul::StalaKomorki(const QTreeWidgetItem* node, int column, int role) const
{
    const TZobowiazanieDane* dane = DaneWezla(node);
    if (!dane) return QVariant();
    if (role == Qt::DecorationRole && column == 0) return QVariant::fromValue(Okno->Ikona(Drzewo, dane->Ikona));
    if (role == Qt::TextAlignmentRole && (column == 4 || column == 5))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role == Qt::TextAlignmentRole && column == 6) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QVariant();
}

bool TZobowiazaniaModul::MoznaWyslac(const QTreeWidgetItem* node)
{
    const TZobowiazanieDane* dane = DaneWezla(node);
    if (!dane) return false;
    return (!dane->Kwota_Aktualna.isNull() || !dane->Kwota_Doreczona.isNull() || !node->text(2).isEmpty()) &&
           !dane->Kontakt().isEmpty();
}

void TZobowiazaniaModul::KolorKomorki(const QTreeWidgetItem* node, int column, TStylKomorki& styl)
{
    const TZobowiazanieDane* dane = DaneWezla(node);
    if (!dane) return;
    int level = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++level;
    if (level == 0) {
        styl.Czcionka.setBold(true);
        styl.Czcionka.setPointSize(9);
        styl.Kolor = Qt::white;
        styl.Tlo = QColor(160, 160, 164);
    } else {
        styl.Tlo = node->data(0, Qt::UserRole).toInt() % 2 == 0 ? QColor(Qt::white) : QColor(251, 251, 251);
    }
    if (column == 0 && level == 1) styl.Kolor = QColor(0, 128, 0);
    if (column == 0 && level == 2) styl.Kolor = QColor(255, 0, 0);
    if (column == 4 && !dane->Kwota_Aktualna.isNull()) {
        const double kwota = dane->Kwota_Aktualna.toDouble();
        styl.Czcionka.setBold(kwota < 0 || styl.Czcionka.bold());
        styl.Kolor = kwota < 0 ? QColor(255, 0, 0) : kwota > 0 ? QColor(0, 0, 255) : QColor(Qt::black);
    }
    if (column == 5) {
        const QVariant& a = dane->Kwota_Aktualna;
        const QVariant& d = dane->Kwota_Doreczona;
        const bool differ = a.isNull() != d.isNull() ||
                            (!a.isNull() && std::llround(a.toDouble() * 100) != std::llround(d.toDouble() * 100));
        styl.Czcionka.setBold(differ || styl.Czcionka.bold());
        styl.Kolor = differ ? QColor(255, 0, 0) : QColor(Qt::black);
    }
}

// ------------------------------------------------------------------------------ worker

TWysylkaSMS::TWysylkaSMS(QString connectionString, std::vector<TWiadomoscSMS> wiadomosci, int idFirmy, QDate okres,
                         int idUzytkownika)
    : m_connectionString(std::move(connectionString)), m_wiadomosci(std::move(wiadomosci)), m_idFirmy(idFirmy),
      m_okres(okres), m_idUzytkownika(idUzytkownika)
{
}

TWysylkaSMS::~TWysylkaSMS()
{
    m_anuluj = true;
    wait();
}

QString TWysylkaSMS::Blad() const
{
    const std::lock_guard lock(m_lock);
    return m_blad;
}

void TWysylkaSMS::run()
{
    const auto fail = [this](const QString& text) {
        const std::lock_guard lock(m_lock);
        m_blad = text.isEmpty() ? QStringLiteral("Nieznany błąd.") : text;
    };
    try {
        TADOConnection connection;
        connection.OwnConnection = true; // this thread's own physical connection
        connection.LoginPrompt = false;
        connection.SetConnectionString(m_connectionString);
        connection.Open();
        TADOCommand command;
        command.SetConnection(&connection);
        for (const TWiadomoscSMS& m : m_wiadomosci) {
            if (m_anuluj) return;
            command.Parameters()->Clear();
            command.CommandType = cmdStoredProc;
            command.ExecuteOptions = eoExecuteNoRecords;
            command.SetCommandText(QStringLiteral("KP_SMS_ZapiszWyslij"));
            TParameters& p = *command.Parameters();
            p.CreateParameter(QStringLiteral("@ID_Firmy"), ftInteger, pdInput, 0, m_idFirmy);
            p.CreateParameter(QStringLiteral("@Kontekst"), ftString, pdInput, 50, QVariant());
            p.CreateParameter(QStringLiteral("@Nazwa"), ftString, pdInput, 50, QString());
            p.CreateParameter(QStringLiteral("@Tresc"), ftString, pdInput, 1120, m.Tresc);
            p.CreateParameter(QStringLiteral("@Dotyczy_Okresu"), ftDate, pdInput, 0, m_okres);
            p.CreateParameter(QStringLiteral("@Rodzaj_Kontaktu"), ftString, pdInput, 1, QStringLiteral("U"));
            p.CreateParameter(QStringLiteral("@ID_Kontaktu"), ftInteger, pdInput, 0, m.ID_Udzialowca);
            p.CreateParameter(QStringLiteral("@ID_Szablonu"), ftInteger, pdInput, 0, 0);
            p.CreateParameter(QStringLiteral("@ID_Uzytkownika"), ftInteger, pdInput, 0, m_idUzytkownika);
            p.CreateParameter(QStringLiteral("@Spersonalizowana"), ftInteger, pdInput, 0, 0);
            p.CreateParameter(QStringLiteral("@Zrodlo_Tabela"), ftString, pdInput, 50, m.Zrodlo_Tabela);
            p.CreateParameter(QStringLiteral("@Zrodlo_ID"), ftInteger, pdInput, 0, m.Zrodlo_ID);
            p.CreateParameter(QStringLiteral("@Zrodlo_Pole"), ftString, pdInput, 50, QStringLiteral("KWOTA"));
            p.CreateParameter(QStringLiteral("@Zrodlo_Wartosc"), ftVariant, pdInput, 0, m.Kwota);
            command.Execute();
            ++m_wyslane;
            Q_EMIT Wyslano();
        }
    } catch (const Exception& e) {
        fail(e.Message);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    } catch (...) {
        fail(QString());
    }
}

// ------------------------------------------------------------------------------ SMS module

TZobowiazaniaViaSMS::TZobowiazaniaViaSMS(TFPowiadomienia* okno, QTreeWidget* drzewo, TWysylanieSMS* kanal)
    : TZobowiazaniaModul(okno, drzewo, kanal)
{
}

std::unique_ptr<TZobowiazanieDane> TZobowiazaniaViaSMS::NowaDane(const QString* kontakt) const
{
    auto dane = std::make_unique<TZobowiazaniaViaSMSDane>();
    if (kontakt) dane->Telefon = *kontakt;
    return dane;
}

bool TZobowiazaniaViaSMS::SprawdzStatus(QTreeWidgetItem* node)
{
    const TZobowiazanieDane* dane = DaneWezla(node);
    if (!dane || dane->ID_Wysylki == -1) return true;
    TADOCommand& command = Okno->KomendaStatusow();
    command.Parameters()->Clear();
    command.CommandType = cmdStoredProc;
    command.ExecuteOptions = eoExecuteNoRecords;
    command.SetCommandText(QStringLiteral("KP_SMS_Sprawdz_Status_Doreczenia"));
    command.Parameters()->CreateParameter(QStringLiteral("@ID_Wysylki"), ftInteger, pdInput, 0, dane->ID_Wysylki);
    command.Execute();
    return true;
}

std::unique_ptr<TSMSMessages> TZobowiazaniaViaSMS::ZbudujWiadomosci()
{
    auto messages = std::make_unique<TSMSMessages>();
    const QList<QTreeWidgetItem*> rows = PokazaneWezly(*Drzewo);
    TPostepOkna postep(*Okno, QStringLiteral("Trwa budowanie treści wiadomości ..."), int(rows.size()));
    for (QTreeWidgetItem* node : rows) {
        if (StateIndex(node) == 2 && MoznaWyslac(node)) {
            const TZobowiazanieDane* dane = DaneWezla(node);
            messages->Add(dane->ID_Udzialowca,
                          TekstZobowiazania(node->text(0), node->text(2), dane->Kwota_Aktualna, dane->Kwota_Doreczona),
                          dane->Zrodlo_Tabela, dane->Zrodlo_ID, dane->Kwota_Aktualna);
        }
        Okno->Krok();
    }
    return messages;
}

bool TZobowiazaniaViaSMS::Wyslij()
{
    TWaitCursor hourglass;
    const std::unique_ptr<TSMSMessages> messages = ZbudujWiadomosci();
    if (messages->Count() == 0) {
        MsgBox(QStringLiteral("Zaznacz proszę pozycje do wysłania"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return false;
    }
    std::vector<TWiadomoscSMS> list;
    for (int i = 0; i < messages->Count(); ++i) {
        const TSMSMessage* m = messages->Items(i);
        list.push_back({m->ID_Udzialowca, m->Tresc, m->Zrodlo_Tabela, m->Zrodlo_ID, m->Kwota});
    }
    const QDate okres = Okno->Okres();
    TWysylkaSMS worker(TConnectionString::GetConnectionString(), std::move(list), Okno->IDFirmy, okres,
                       TAktualnyUzytkownik::ID);
    {
        TPostepOkna postep(*Okno, QStringLiteral("Trwa wysyłanie wiadomości ..."), worker.Liczba());
        Okno->UstawAnulowanie([&worker] { worker.Anuluj(); });
        QObject::connect(&worker, &TWysylkaSMS::Wyslano, Okno, [this] { Okno->Krok(); }, Qt::QueuedConnection);
        worker.start();
        Okno->CzekajNaWatek(worker);
    }
    const QString blad = worker.Blad();
    if (!blad.isEmpty()) {
        MsgBoxStop(kBladWysylania + blad);
        return false;
    }
    return worker.Wyslane() == worker.Liczba();
}

#include "moc_ZobowiazaniaViaSMS.cpp"
