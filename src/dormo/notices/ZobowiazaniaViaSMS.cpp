#include "dormo/notices/ZobowiazaniaViaSMS.h"

#include <cmath>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDomElement>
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
#include "platform/db/Parameters.h"
#include "platform/vcl/Exception.h"

namespace {
const QString kBladWysylania = QStringLiteral("Podczas wysyłania wystąpił błąd:\n");
}

// ------------------------------------------------------------------------------ loader

QTreeWidgetItem* TZobowiazaniaLoad::CreateNode()
{
    auto* node = new TPowiadomienieWezel();
    node->Dane = NowaDane();
    return node;
}

bool TZobowiazaniaLoad::InitNode(const QDomNode&, QTreeWidgetItem*)
{
    return true; // the record came with the node
}

bool TZobowiazaniaLoad::StoreData(int dataIndex, QTreeWidgetItem* treeNode, const XMLValue& value)
{
    TZobowiazanieDane* dane = DaneWezla(treeNode);
    if (!dane) return true;
    switch (dataIndex) {
    case 0: dane->Kwota_Aktualna = value.IsNull() ? QVariant() : QVariant(value.AsFloat()); break;
    case 1: dane->Kwota_Doreczona = value.IsNull() ? QVariant() : QVariant(value.AsFloat()); break;
    case 2: UstawKontakt(*dane, value.AsString()); break;
    case 3: dane->ID_Udzialowca = value.AsInteger(); break;
    case 4: dane->Zrodlo_Tabela = value.AsString(); break;
    case 5: dane->Zrodlo_ID = value.AsInteger(); break;
    case 6: dane->ID_Wysylki = value.AsInteger(); break;
    case 7: dane->Ikona = value.AsInteger(); break;
    default: break;
    }
    return true;
}

bool TZobowiazaniaLoad::NodeLoaded(QTreeWidgetItem* treeNode)
{
    if (Wypelnij) Wypelnij(treeNode);
    return true;
}

std::unique_ptr<TZobowiazanieDane> TZobowiazaniaViaSMSLoad::NowaDane() const
{
    return std::make_unique<TZobowiazaniaViaSMSDane>();
}

void TZobowiazaniaViaSMSLoad::UstawKontakt(TZobowiazanieDane& dane, const QString& kontakt) const
{
    static_cast<TZobowiazaniaViaSMSDane&>(dane).Telefon = kontakt;
}

// ------------------------------------------------------------------------------ shared module

bool TZobowiazaniaModul::Wczytaj()
{
    const QDate okres = Okno->Okres();
    QObject owner;
    TADOCommand* command = DataM->CreateIndependentConnection(&owner, 0);
    command->CommandType = cmdStoredProc;
    command->SetCommandText(Procedura());
    TParameter* parameter = command->Parameters()->CreateParameter(QStringLiteral("@Okres"), ftDateTime, pdInput, 0, okres);
    TDataM::SetDateParameter(parameter, okres);
    command->Parameters()->CreateParameter(QStringLiteral("@IDUzytkownika"), ftInteger, pdInput, 0,
                                           TAktualnyUzytkownik::ID);
    Okno->Krok();
    const dormo::db::Recordset result = command->Execute();
    if (!result || result->AtEnd())
        throw Exception(QStringLiteral("Procedura %1 nie zwróciła listy zobowiązań.").arg(Procedura()));
    const QString xml = result->Value(0).toString();
    Okno->Krok();
    std::unique_ptr<TZobowiazaniaLoad> loader = NowyLoader(*Drzewo, xml);
    loader->AddColumn(0, QStringLiteral("Nazwa"));
    loader->AddColumn(1, QStringLiteral("Firma"));
    loader->AddColumn(2, QStringLiteral("Dokument"));
    loader->AddColumn(3, QStringLiteral("Status_Dokumentu"));
    loader->AddColumn(6, QStringLiteral("Wyslano"));
    loader->AddColumn(7, QStringLiteral("Status_Wiadomosci"));
    loader->AddColumn(8, QStringLiteral("Status_Doreczenia"));
    loader->AddData(0, QStringLiteral("Kwota_Aktualna"));
    loader->AddData(1, QStringLiteral("Kwota_Doreczona"));
    loader->AddData(2, AtrybutKontaktu());
    loader->AddData(3, QStringLiteral("ID_Udzialowca"));
    loader->AddData(4, QStringLiteral("Zrodlo_Tabela"));
    loader->AddData(5, QStringLiteral("Zrodlo_ID"));
    loader->AddData(6, QStringLiteral("ID_Wysylki"));
    loader->AddData(7, QStringLiteral("Ikona"));
    // Each row complete before it is in the tree: the tree's model hears of none of its cells.
    loader->Wypelnij = [this](QTreeWidgetItem* node) {
        if (const TZobowiazanieDane* dane = DaneWezla(node)) {
            node->setIcon(0, Okno->Ikona(Drzewo, dane->Ikona));
            node->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            node->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
            node->setTextAlignment(6, Qt::AlignCenter);
            if (MoznaWyslac(node)) SetStateIndex(node, 1);
            if (!dane->Kwota_Aktualna.isNull()) node->setText(4, KwotaTekst(dane->Kwota_Aktualna.toDouble()));
            if (!dane->Kwota_Doreczona.isNull()) node->setText(5, KwotaTekst(dane->Kwota_Doreczona.toDouble()));
        }
    };
    Okno->Krok();
    loader->Load(false);
    Okno->Krok();
    Drzewo->setUpdatesEnabled(false);
    Pokoloruj();
    Drzewo->setUpdatesEnabled(true);
    Filtruj();
    Okno->Krok();
    return true;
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

std::unique_ptr<TZobowiazaniaLoad> TZobowiazaniaViaSMS::NowyLoader(QTreeWidget& tree, const QString& xml) const
{
    return std::make_unique<TZobowiazaniaViaSMSLoad>(tree, xml);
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
