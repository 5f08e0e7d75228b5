#include "dormo/integrations/RODOZgoda.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"

const char* const TFRODOZgoda::InsertSql =
    "insert into RODO_REJESTR_ZGOD (ID_TRESCI_ZGODY, ID_ZRODLA_POZYSKANIA, RODZAJ_PODMIOTU, GUID_PODMIOTU, "
    "KTO_UDZIELIL, DATA_ZGODY, UWAGI, DATA_WYCOFANIA, PRZYCZYNA_WYCOFANIA, ID_ZRODLA_WYCOFANIA, KTO_WPROWADZIL, "
    "DATA_WPROWADZENIA, GODZINA_WPROWADZENIA) values (:ID_TRESCI_ZGODY, :ID_ZRODLA_POZYSKANIA, :RODZAJ_PODMIOTU, "
    ":GUID_PODMIOTU, :KTO_UDZIELIL, :DATA_ZGODY, :UWAGI, :DATA_WYCOFANIA, :PRZYCZYNA_WYCOFANIA, "
    ":ID_ZRODLA_WYCOFANIA, :KTO_WPROWADZIL, :DATA_WPROWADZENIA, :GODZINA_WPROWADZENIA) returning ID";
const char* const TFRODOZgoda::UpdateSql =
    "update RODO_REJESTR_ZGOD set ID_TRESCI_ZGODY = :ID_TRESCI_ZGODY, ID_ZRODLA_POZYSKANIA = :ID_ZRODLA_POZYSKANIA, "
    "KTO_UDZIELIL = :KTO_UDZIELIL, DATA_ZGODY = :DATA_ZGODY, UWAGI = :UWAGI, DATA_WYCOFANIA = :DATA_WYCOFANIA, "
    "PRZYCZYNA_WYCOFANIA = :PRZYCZYNA_WYCOFANIA, ID_ZRODLA_WYCOFANIA = :ID_ZRODLA_WYCOFANIA, KTO_ZMIENIL = "
    ":KTO_ZMIENIL, DATA_ZMIANY = :DATA_ZMIANY, GODZINA_ZMIANY = :GODZINA_ZMIANY where ID = :ID";

namespace {

const QString kNoneId = QStringLiteral("-1");
const QString kConsentDescription =
    QStringLiteral("SELECT  ID, NAZWA FROM RODO_TRESCI_ZGOD_V with(nolock) WHERE ( NIEAKTYWNA = 0 ) and ID = ");
const QString kSourceDescription =
    QStringLiteral("SELECT  ID, ZRODLO FROM RODO_ZRODLA_POZYSKANIA_V  with(nolock) where ID = ");
constexpr int kConsentTextsKind = 152;
constexpr int kSourcesKind = 153;

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QDateEdit(parent), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

QPlainTextEdit* textEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QPlainTextEdit(parent), name);
    edit->setTabChangesFocus(true);
    return edit;
}

// An id chosen in a picker: a whole number above zero ("-1" is none).
int chosen(const TFPoleWskazania* picker)
{
    bool ok = false;
    const int id = picker->Id().trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

int clarionDay(const QDateEdit* edit)
{
    return TDataCzas::SQLToClarionDate(TDateTime(edit->date()));
}

QVariant noInteger()
{
    return QVariant(QMetaType(QMetaType::Int));
}

} // namespace

TFRODOZgoda::TFRODOZgoda(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRODOZgoda"));
    setWindowTitle(QStringLiteral("Zgoda RODO"));
    LabelName->setText(QStringLiteral("Zgoda RODO"));
    LName->clear();
    pcZgoda = named(new QTabWidget(Client), "pcZgoda");
    (new QVBoxLayout(Client))->addWidget(pcZgoda);

    auto* basic = named(new QWidget(pcZgoda), "tsPodstawowe");
    auto* withdrawal = named(new QWidget(pcZgoda), "tsWycofanie");
    auto* remarks = named(new QWidget(pcZgoda), "tsUwagi");
    pcZgoda->addTab(basic, QStringLiteral("Podstawowe"));
    pcZgoda->addTab(withdrawal, QStringLiteral("Wycofanie"));
    pcZgoda->addTab(remarks, QStringLiteral("Uwagi"));

    auto* basicForm = new QFormLayout(basic);
    pwRODOZgoda = named(new TFPoleWskazania(basic), "pwRODOZgoda");
    pwRODOZgoda->Init(kConsentDescription, kConsentTextsKind, false,
                      [this](QObject*) { RunHandler([this] { ZmienionoZgode(); }); }, QString(), kNoneId);
    mTrescZgody = textEdit(basic, "mTrescZgody");
    mTrescZgody->setReadOnly(true);
    pwZrodloPozyskania = named(new TFPoleWskazania(basic), "pwZrodloPozyskania");
    pwZrodloPozyskania->Init(kSourceDescription, kSourcesKind, false, nullptr, QString(), kNoneId);
    dtDataZgody = dateEdit(basic, "dtDataZgody");
    basicForm->addRow(QStringLiteral("Zgoda"), pwRODOZgoda);
    basicForm->addRow(QStringLiteral("Treść zgody"), mTrescZgody);
    basicForm->addRow(QStringLiteral("Źródło pozyskania"), pwZrodloPozyskania);
    basicForm->addRow(QStringLiteral("Data zgody"), dtDataZgody);

    auto* withdrawalForm = new QFormLayout(withdrawal);
    dtDataWycofania = dateEdit(withdrawal, "dtDataWycofania");
    pwZrodloWycofania = named(new TFPoleWskazania(withdrawal), "pwZrodloWycofania");
    pwZrodloWycofania->Init(kSourceDescription, kSourcesKind, false, nullptr, QString(), kNoneId);
    mPrzyczynaWycofania = textEdit(withdrawal, "mPrzyczynaWycofania");
    withdrawalForm->addRow(QStringLiteral("Data wycofania"), dtDataWycofania);
    withdrawalForm->addRow(QStringLiteral("Źródło wycofania"), pwZrodloWycofania);
    withdrawalForm->addRow(QStringLiteral("Przyczyna wycofania"), mPrzyczynaWycofania);

    mUwagi = textEdit(remarks, "mUwagi");
    (new QVBoxLayout(remarks))->addWidget(mUwagi);

    connect(dtDataZgody, &QDateEdit::dateChanged, this, [this] { dtDataZgodyChange(); });

    GUIDPodmiotu = GetParameter(QStringLiteral("RODO_GUID")).toString();
    TabelaRodzajuPodmiotu = GetParameter(QStringLiteral("TabelaRodzajuPodmiotu")).toString();
    if (DataM)
        RodzajPodmiotu = DataM->BrowseConnection
                             ->Scalar(QStringLiteral("select ID from RODO_RODZAJE_PODMIOTOW_V where Rodzaj = :rodzaj"),
                                      {{QStringLiteral("rodzaj"), TabelaRodzajuPodmiotu}})
                             .toInt();

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

void TFRODOZgoda::PrepareForm(bool)
{
    const QDate today = TDateTime::Now().Date();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowej zgody"));
        pwRODOZgoda->ClearId();
        pwZrodloPozyskania->ClearId();
        pwZrodloWycofania->ClearId();
        mTrescZgody->clear();
        mPrzyczynaWycofania->clear();
        mUwagi->clear();
        dtDataZgody->setDate(today);
        dtDataWycofania->setDate(today);
    } else if (RowData) {
        setWindowTitle(QStringLiteral("Zmiana danych nt zgody"));
        SetObjectID(RowData->Fields(0)->AsInteger());
        const auto day = [this](const char* column, const QDate& none) {
            const int number = RowData->FieldByName(QString::fromLatin1(column))->AsInteger();
            return number > 0 ? TDataCzas::ClarionDateToSQL(number).Date() : none;
        };
        dtDataZgody->setDate(day("DATA_ZGODY", today));
        dtDataWycofania->setDate(day("DATA_WYCOFANIA", dtDataZgody->date()));
        const auto id = [this](const char* column) {
            const QString value = RowData->FieldByName(QString::fromLatin1(column))->AsString().trimmed();
            return value.isEmpty() ? kNoneId : value;
        };
        pwRODOZgoda->SetId(id("ID_TRESCI_ZGODY"));
        ZmienionoZgode();
        pwZrodloPozyskania->SetId(id("ID_ZRODLA_POZYSKANIA"));
        pwZrodloWycofania->SetId(id("ID_ZRODLA_WYCOFANIA"));
        mPrzyczynaWycofania->setPlainText(RowData->FieldByName(QStringLiteral("PRZYCZYNA_WYCOFANIA"))->AsString());
        mUwagi->setPlainText(RowData->FieldByName(QStringLiteral("UWAGI"))->AsString());
    }
    dtDataZgodyChange();
    pcZgoda->setCurrentIndex(0);
}

void TFRODOZgoda::ZmienionoZgode()
{
    const int id = chosen(pwRODOZgoda);
    const QVariant text =
        id == 0 || !Connection()
            ? QVariant()
            : Connection()->Scalar(QStringLiteral("select TRESC from RODO_TRESCI_ZGOD_V where ID = :id"),
                                   {{QStringLiteral("id"), id}});
    mTrescZgody->setPlainText(text.toString());
}

void TFRODOZgoda::dtDataZgodyChange()
{
    // A consent cannot be withdrawn before it was given.
    dtDataWycofania->setMinimumDate(dtDataZgody->date());
}

void TFRODOZgoda::BOKClick()
{
    if (chosen(pwRODOZgoda) == 0) {
        SetModalResult(mrNone);
        throw EQuenta(pwRODOZgoda, pcZgoda->widget(0), QStringLiteral("Wybierz źródło zgody na przetwarzanie danych."));
    }
    if (chosen(pwZrodloPozyskania) == 0) {
        SetModalResult(mrNone);
        throw EQuenta(pwZrodloPozyskania, pcZgoda->widget(0),
                      QStringLiteral("W przypadku wybrania źródła zgody na przetwarzanie danych \r\nnależy wskazać "
                                     "również źródło pozyskania tej zgody."));
    }
}

void TFRODOZgoda::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QLatin1String(name))->Value = value;
    };
    const TDateTime now = TDateTime::Now();
    if (Mode == 2) set("ID", GetObjectID());
    set("KTO_UDZIELIL", QStringLiteral(""));
    set("UWAGI", mUwagi->toPlainText());
    // Without a withdrawal source the consent stands: no withdrawal date or reason either, and an
    // edit clears the ones it had.
    if (const int source = chosen(pwZrodloWycofania); source > 0) {
        set("DATA_WYCOFANIA", clarionDay(dtDataWycofania));
        set("PRZYCZYNA_WYCOFANIA", mPrzyczynaWycofania->toPlainText());
        set("ID_ZRODLA_WYCOFANIA", source);
    } else {
        set("DATA_WYCOFANIA", noInteger());
        set("PRZYCZYNA_WYCOFANIA", QVariant(QMetaType(QMetaType::QString)));
        set("ID_ZRODLA_WYCOFANIA", noInteger());
    }
    set("ID_TRESCI_ZGODY", chosen(pwRODOZgoda));
    set("DATA_ZGODY", clarionDay(dtDataZgody));
    set("ID_ZRODLA_POZYSKANIA", chosen(pwZrodloPozyskania));
    if (Mode == 2) {
        set("KTO_ZMIENIL", TAktualnyUzytkownik::ID);
        set("DATA_ZMIANY", TDataCzas::SQLToClarionDate(now));
        set("GODZINA_ZMIANY", TDataCzas::SQLToClarionTime(now));
    } else {
        set("KTO_WPROWADZIL", TAktualnyUzytkownik::ID);
        set("DATA_WPROWADZENIA", TDataCzas::SQLToClarionDate(now));
        set("GODZINA_WPROWADZENIA", TDataCzas::SQLToClarionTime(now));
        set("GUID_PODMIOTU", GUIDPodmiotu);
        set("RODZAJ_PODMIOTU", RodzajPodmiotu);
    }
}

#include "moc_RODOZgoda.cpp"
