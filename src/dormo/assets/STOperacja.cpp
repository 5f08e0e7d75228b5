#include "dormo/assets/STOperacja.h"

#include <cmath>

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

// The kinds the list offers, in its order.
constexpr int kKinds[] = {1, 2, 4, 3, 9, 10, 11, 12, 13};

const QString kInfoAcceptance = QStringLiteral(
    "Informacja|W przypadku konieczności zmian informacji dotyczących dokumentu związanego z <Bold>przyjęciem</Bold> "
    "środka trwałego, o ile zmiany te są przy obecnym stanie rozliczeń środka trwałego dozwolone, można tego dokonać na "
    "zakładce \"<Bold>Płatności i rozliczenia operacji przyjęcia </Bold>\"");
const QString kInfoModernisation = QStringLiteral(
    "Informacja|W przypadku rozliczania z kontrahentem operacji modernizacji środka trwałego należy uzupełnić dane do "
    "rozliczeń na zakładce <Bold>\"Dane dokumentu zakupu - do rozrachunków\" </Bold>zwracając szczególną uwagę na to, że "
    "kwota na zakładce <Bold>\"Dane operacji - do planu amortyzacji\" </Bold> odnosi się do kwoty w planie amortyzacji a "
    "na zakładce <Bold>\"Dane dokumentu zakupu - do rozrachunków\" </Bold> do rozliczenia z kontrahentem");

// The panel's markup: the part before the first bar a heading, the rest a paragraph.
QString PanelMarkup(const QString& text)
{
    const qsizetype bar = text.indexOf(u'|');
    QString body = text.mid(bar + 1);
    body.replace(QStringLiteral("<Bold>"), QStringLiteral("<b>")).replace(QStringLiteral("</Bold>"), QStringLiteral("</b>"));
    return QStringLiteral("<p style=\"font-size:15pt\"><b>") + text.left(bar).toHtmlEscaped() +
           QStringLiteral("</b></p><p style=\"font-size:11pt\">") + body + QStringLiteral("</p>");
}

} // namespace

TFSTOperacja::TFSTOperacja(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSTOperacja"));
    setWindowTitle(QStringLiteral("Operacja na ŚT"));
    LabelName->hide();
    resize(760, 420);
    auto* outer = new QVBoxLayout(Client);
    pcOperacja = new QTabWidget(Client);
    pcOperacja->setObjectName(QStringLiteral("pcOperacja"));
    outer->addWidget(pcOperacja);
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(pcOperacja);
        w->setObjectName(QLatin1String(name));
        pcOperacja->addTab(w, caption);
        return w;
    };
    tsDaneOperacji = page("tsDaneOperacji", QStringLiteral("&1) Dane operacji - do planu amortyzacji"));
    tsDaneRozrachunku = page("tsDaneRozrachunku", QStringLiteral("&2) Dane dokumentu zakupu - do rozrachunków"));
    tsRozliczenia = page("tsRozliczenia", QStringLiteral("&3) Dokumenty rozliczające"));
    tbOperacje = page("tbOperacje", QStringLiteral("&4) Wydatki zaliczone do modernizacji"));

    auto* first = new QHBoxLayout(tsDaneOperacji);
    auto* form = new QFormLayout;
    first->addLayout(form, 1);
    EData = AssetDateEdit(tsDaneOperacji, "EData");
    form->addRow(QStringLiteral("Data"), EData);
    ERodzaj = new QComboBox(tsDaneOperacji);
    ERodzaj->setObjectName(QStringLiteral("ERodzaj"));
    form->addRow(QStringLiteral("Rodzaj"), ERodzaj);
    AddPurchaseNumberRow(form, tsDaneOperacji, "ENrDowodu", QStringLiteral("Nr dowodu"), ENrDowodu, BZapis, bbUsun);
    EKwota = new TPBNumEdit(tsDaneOperacji);
    EKwota->setObjectName(QStringLiteral("EKwota"));
    EKwota->SetDecimals(2);
    form->addRow(QStringLiteral("Kwota do planu amortyzacji"), EKwota);
    LKwotaDW = new QLabel(QStringLiteral("Kwota DW"), tsDaneOperacji);
    EKwotaDW = new TPBNumEdit(tsDaneOperacji);
    EKwotaDW->setObjectName(QStringLiteral("EKwotaDW"));
    EKwotaDW->SetDecimals(2);
    form->addRow(LKwotaDW, EKwotaDW);
    EOpis = new QLineEdit(tsDaneOperacji);
    EOpis->setObjectName(QStringLiteral("EOpis"));
    EOpis->setMaxLength(60);
    form->addRow(QStringLiteral("Opis"), EOpis);
    xlInfoRozliczenia = new QLabel(tsDaneOperacji);
    xlInfoRozliczenia->setObjectName(QStringLiteral("xlInfoRozliczenia"));
    xlInfoRozliczenia->setWordWrap(true);
    xlInfoRozliczenia->setTextFormat(Qt::RichText);
    xlInfoRozliczenia->setFixedWidth(260);
    xlInfoRozliczenia->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    xlInfoRozliczenia->setText(PanelMarkup(kInfoModernisation));
    first->addWidget(xlInfoRozliczenia);
    for (const int kind : kKinds) ERodzaj->addItem(STOperationKindName(kind), kind);

    auto* second = new QVBoxLayout(tsDaneRozrachunku);
    FrZapisST = new TFrZapisST(tsDaneRozrachunku);
    second->addWidget(FrZapisST);

    m_settling.Build(tsRozliczenia);
    DBGRozliczenia = m_settling.Grid;
    eDataWyksiegowania = m_settling.WriteOffDate;
    EPozostalo = m_settling.Remaining;

    auto* fourth = new QVBoxLayout(tbOperacje);
    DBGWydatki = AssetReadOnlyGrid(tbOperacje, "DBGWydatki",
                              {QStringLiteral("Data"), QStringLiteral("Nr dokumentu"), QStringLiteral("Kwota")});
    fourth->addWidget(DBGWydatki);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;

    connect(ERodzaj, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { ERodzajChange(); }); });
    connect(BZapis, &QPushButton::clicked, this, [this] { RunHandler([this] { BZapisClick(); }); });
    connect(bbUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { bbUsunClick(); }); });
    connect(ENrDowodu, &QLineEdit::editingFinished, this, [this] { RunHandler([this] { ENrDowoduExit(); }); });
    connect(EOpis, &QLineEdit::editingFinished, this, [this] { RunHandler([this] { EOpisExit(); }); });
    connect(EKwota, &TPBNumEdit::ValueChanged, this, [this] { capAmount(); });
    connect(pcOperacja, &QTabWidget::currentChanged, this, [this] {
        if (pcOperacja->currentWidget() == tsRozliczenia)
            RunHandler([this] { tsRozliczeniaShow(); });
        else if (pcOperacja->currentWidget() == tbOperacje)
            RunHandler([this] { tbOperacjeShow(); });
    });
    // The frame's own choose button keeps the frame's chooser.
    FrZapisST->bbWybierz->disconnect(FrZapisST);
    connect(FrZapisST->bbWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { FrZapisST->bbWybierzClick(); }); });
}

TADOConnection* TFSTOperacja::db() const
{
    TADOConnection* connection = Connection();
    return connection ? connection : DataM->EditConnection;
}

int TFSTOperacja::SelectedKind() const
{
    return ERodzaj->currentIndex() < 0 ? -1 : ERodzaj->currentData().toInt();
}

double TFSTOperacja::StoredAmount(int kind, double typed)
{
    switch (kind) {
    case 1:
    case 2:
        return std::fabs(typed);
    case 10:
    case 11:
        return 0.0;
    default:
        return -std::fabs(typed);
    }
}

double TFSTOperacja::StoredKwotaDW(int kind, double typed)
{
    return kind == 3 || kind == 12 || kind == 13 ? std::fabs(typed) : 0.0;
}

void TFSTOperacja::PrepareForm(bool /*prepare*/)
{
    m_asset = IdSrodkaOperacji;
    m_acceptance = TDateTime(ListaParametrow.GetParametr(QStringLiteral("DataPrzyjecia"), FormKey).toDate());
    m_intangible = ListaParametrow.GetParametr(QStringLiteral("WartoscNiematerialna"), FormKey).toBool();
    FrZapisST->Init(m_asset, TargetCommand, Mode);
    m_settlementsLoaded = false;
    m_expendituresLoaded = false;
    m_maxAmount = 0.0;
    const QSignalBlocker quiet(ERodzaj);
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Operacja na ŚT"));
        LName->setText(windowTitle());
        EData->setDate(QDate::currentDate());
        ERodzaj->setCurrentIndex(ERodzaj->findData(4));
        ENrDowodu->clear();
        EOpis->clear();
        EKwota->SetValue(0.0);
        EKwotaDW->SetValue(0.0);
        m_oldKind = -1;
        m_oldDate = TDateTime();
        m_group = 0;
        FrZapisST->LoadEntry(0);
    } else if (Mode == 2 && RowData) {
        const auto field = [this](const char* name) { return RowData->FieldByName(QString::fromLatin1(name)); };
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Edycja operacji na ŚT"));
        LName->setText(windowTitle());
        EData->setDate(QDate::fromString(field("DATA_OPERACJI")->AsString().left(10), Qt::ISODate));
        const int kind = field("RODZAJ")->AsInteger();
        m_oldKind = kind;
        ERodzaj->setCurrentIndex(ERodzaj->findData(kind == 6 ? 4 : kind));
        ERodzaj->setEnabled(kind != 1);
        ENrDowodu->setText(field("NR_DOWODU")->AsString().trimmed());
        EOpis->setText(field("OPIS")->AsString().trimmed());
        EKwota->SetValue(field("WARTOSC_OPERACJI")->AsFloat());
        EKwotaDW->SetValue(field("KWOTA_DW")->AsFloat());
        m_group = field("ID_GRUPY_OPERACJI")->AsInteger();
        const bool withDW = kind == 3 || kind == 12 || kind == 13;
        LKwotaDW->setVisible(withDW);
        EKwotaDW->setVisible(withDW);
        if (m_group != 0) {
            EKwota->setEnabled(false);
            ERodzaj->setEnabled(false);
        } else {
            FrZapisST->SetEntryId(field("ID_ZAPISU")->AsInteger());
            FrZapisST->SetSettlementId(GetObjectID());
            FrZapisST->LoadEntry(field("ID_ZAPISU")->AsInteger());
        }
        m_oldDate = TDateTime(EData->date());
    }
    pcOperacja->setCurrentWidget(tsDaneOperacji);
    ERodzajChange();
    (ERodzaj->isEnabled() ? static_cast<QWidget*>(ERodzaj) : static_cast<QWidget*>(ENrDowodu))->setFocus();
}

void TFSTOperacja::showPages(bool all)
{
    for (QWidget* page : {tsDaneRozrachunku, tsRozliczenia, tbOperacje})
        pcOperacja->setTabVisible(pcOperacja->indexOf(page), all);
    BZapis->setVisible(all);
    bbUsun->setVisible(all);
}

void TFSTOperacja::ERodzajChange()
{
    const int kind = SelectedKind();
    BOK->setEnabled(!(kind == 1 && FrZapisST->ItemIndex() != TFrZapisST::NiePodlega));
    if (kind == 10 || kind == 11) {
        EKwota->SetValue(0.0);
        EKwota->setEnabled(false);
    } else {
        EKwota->setEnabled(!(kind == 2 && m_group != 0));
    }
    if (Mode == 1 && kind == 12)
        EData->setDate(DataMiesiacaAktualnego.Date());
    showPages(kind == 2 && m_group == 0);
    xlInfoRozliczenia->setVisible(kind == 1 || kind == 2);
    xlInfoRozliczenia->setText(PanelMarkup(kind == 1 ? kInfoAcceptance : kInfoModernisation));
}

void TFSTOperacja::capAmount()
{
    if (m_maxAmount > 0.0 && EKwota->Value() > m_maxAmount)
        EKwota->SetValue(m_maxAmount);
}

void TFSTOperacja::BOKClick()
{
    const int kind = SelectedKind();
    const QDate date = EData->date();
    CheckMonthsNotLocked(TAktualnaFirma::ID, -1, TDateTime(date), m_oldDate);
    if (Mode == 1 && kind == 1 && IdOperacjiPrzyjeciaST(m_asset, db()) != 0)
        throw EQuenta(ERodzaj, tsDaneOperacji, QStringLiteral("Nie można dodać kolejnej operacji przyjęcia środka trwałego."));
    if (date < m_acceptance.Date())
        throw EQuenta(EData, tsDaneOperacji,
                      QStringLiteral("Data operacji nie może być wcześniejsza od daty przyjęcia do użytkowania (") +
                          STLongDate(m_acceptance.Date()) + QStringLiteral(")"));
    if (kind == 1 && date != m_acceptance.Date())
        throw EQuenta(EData, tsDaneOperacji, QStringLiteral("Wprowadzona data jest różna od daty przyjęcia w Danych Podstawowych"));
    if (kind == 13 && date.year() != m_acceptance.Date().year())
        throw EQuenta(EData, tsDaneOperacji,
                      QStringLiteral("Odpis preferencyjny musi być dokonany w roku przyjęcia do użytkowania"));
    if (kind == 2 && m_intangible)
        throw EQuenta(ERodzaj, tsDaneOperacji, QStringLiteral("Nie można modernizować wartości niematerialnych lub prawnych"));
    if ((m_oldKind == 4 || m_oldKind == 6) && kind != 4) {
        if (MsgBox(QStringLiteral("Zmiana raty planowanej na ratę amortyzacji nie spowoduje automatycznego utworzenia "
                                  "dowodu wewnętrznego, co może być źródłem błędów przy rozliczaniu środka trwałego.\n"
                                  "Czy kontynuować?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            throw EQuenta();
    }
    if (m_group != 0)
        return;
    if (kind == 2 && FrZapisST->ItemIndex() == TFrZapisST::NiePodlega) {
        if (ShowTaskDialog(MB_ICONWARNING, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
                           QStringLiteral("Jeśli zapisze się środek trwały z operacją, która nie może być rozliczana - nie "
                                          "będzie można rozliczać środka trwałego oraz przeprowadzać na nim operacji "
                                          "wynikających z art 24d PDOF"),
                           QStringLiteral("Uwaga"),
                           QStringLiteral("Nie powinno się wprowadzać modernizacji środka trwałego nie podlegającej "
                                          "rozliczeniu.<LineBreak/>Czy kontynuować?")) != IDYES)
            throw EQuenta(QStringLiteral("Przerwano zapisywanie operacji"));
    }
}

void TFSTOperacja::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QString::fromLatin1(name))->Value = value;
    };
    const int kind = SelectedKind();
    if (Mode == 2)
        set("parid", GetObjectID());
    set("parid_srodka", m_asset);
    set("pardata_operacji", EData->date().toString(Qt::ISODate));
    set("parnr_dowodu", ENrDowodu->text());
    set("parrodzaj", kind == 6 ? 4 : kind);
    set("kwota_dw", StoredKwotaDW(kind, EKwotaDW->Value()));
    set("parwartosc_operacji", StoredAmount(kind, EKwota->Value()));
    set("ID_GRUPY_OPERACJI", m_group);
    set("paropis", EOpis->text());
    if ((kind == 1 || kind == 2) && m_group == 0)
        FrZapisST->SetSettlementId(Mode == 2 ? GetObjectID() : -1);
}

void TFSTOperacja::AfterSave()
{
    if (SelectedKind() == 2 && m_group == 0) {
        FrZapisST->SetSettlementId(GetObjectID());
        FrZapisST->SaveLink(m_asset, 2);
    } else {
        FrZapisST->SaveLink(0, 2);
    }
    TFFormatkaEdit::AfterSave();
}

void TFSTOperacja::BZapisClick()
{
    const int chosen = ChooseAssetPurchaseEntry(m_asset, FrZapisST->GetEntryId(), false, TargetCommand);
    if (chosen <= 0)
        return;
    const TAssetPurchaseEntry entry = ReadAssetPurchaseEntry(chosen, db());
    if (entry.Found) {
        EData->setDate(entry.IssueDate);
        ENrDowodu->setText(entry.Number);
        m_maxAmount = 0.0;
        EKwota->SetValue(entry.Amount);
        m_maxAmount = entry.Amount;
        EOpis->setText(entry.Description);
    }
    if (FrZapisST->GetEntryId() == 0)
        FrZapisST->LoadEntry(chosen);
}

void TFSTOperacja::bbUsunClick()
{
    ENrDowodu->clear();
    EOpis->clear();
    m_maxAmount = 0.0;
    EKwota->SetValue(0.0);
    EKwotaDW->SetValue(0.0);
    FrZapisST->LoadEntry(0);
}

void TFSTOperacja::ENrDowoduExit()
{
    if (pcOperacja->isTabVisible(pcOperacja->indexOf(tsDaneRozrachunku)) && FrZapisST->ENrFakturyZakupu->text().isEmpty())
        FrZapisST->ENrFakturyZakupu->setText(ENrDowodu->text());
}

void TFSTOperacja::EOpisExit()
{
    if (pcOperacja->isTabVisible(pcOperacja->indexOf(tsDaneRozrachunku)) && FrZapisST->edOpis->text().isEmpty())
        FrZapisST->edOpis->setText(EOpis->text());
}

void TFSTOperacja::tsRozliczeniaShow()
{
    if (m_settlementsLoaded)
        return;
    m_settlementsLoaded = true;
    m_settling.Load(FrZapisST->GetEntryId(), FrZapisST->Remaining(), db());
}

void TFSTOperacja::tbOperacjeShow()
{
    if (m_expendituresLoaded)
        return;
    m_expendituresLoaded = true;
    FillAssetGrid(DBGWydatki,
                  db()->Query(QStringLiteral("select DATA_WYDATKU, NR_DOKUMENTU, KWOTA from KP_ST_WYDATEK where "
                                             "ID_GRUPY_OPERACJI = :parIDGrupy and ID_SRODKA = :parIDSrodka order by "
                                             "DATA_WYDATKU, ID"),
                              {{QStringLiteral("parIDGrupy"), m_group}, {QStringLiteral("parIDSrodka"), m_asset}}),
                  {0, 1, 2}, 0, 2);
}

#include "moc_STOperacja.cpp"
