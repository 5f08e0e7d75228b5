#include "dormo/payroll/SDPanelGlowny.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/payroll/SDTyp.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

using namespace dormo::payroll;

namespace {

const QString kSDPanelItem = QStringLiteral(
    "select ID_PLP, Kwota_01, TXT_01, ID_01, Mnoznik_01, KWOTA_02, TXT_02, ID_02, MNOZNIK_02, Nazwa, "
    "coalesce(ID_LP, 0), case Rodzaj when 10000 then '[WYN]' when 50000 then '[EKW]' when 60000 then '[POT]' "
    "when 70000 then '[KUP]' end from KP_V_SD_PLP where ID = :id");
const QString kSDPanelUpdate = QStringLiteral(
    "update KP_SD_PLP set KWOTA_01 = :KWOTA_01, KWOTA_02 = :KWOTA_02, TXT_01 = :TXT_01, TXT_02 = :TXT_02, "
    "ID_01 = :ID_01, ID_02 = :ID_02, MNOZNIK_01 = :MNOZNIK_01, MNOZNIK_02 = :MNOZNIK_02 where ID = :ID");
const QString kSDPanelInfo = QStringLiteral(
    "select coalesce(CzyPIT, 0), coalesce(CzyPPK, 0), coalesce(CzyZUS_S, 0), coalesce(CzyZUS_Z, 0), "
    "coalesce(CzyU26, 0), coalesce(Czy3U, 0), coalesce(CzyKUP50, 0), coalesce(CzySwiadczNieodpl, 0), "
    "coalesce(CzyRyczaltSanitarny, 0), Rodzaj, Nazwa, Mnoznik from KP_V_SD_PLP where ID = :id");
const QString kSDPanelInsert = QStringLiteral(
    "insert into KP_SD_PLP (ID_PLP, ID_SD_LP, KWOTA_01, KWOTA_02, TXT_01, TXT_02, ID_01, ID_02, MNOZNIK_01, "
    "MNOZNIK_02, RODZAJ, ID_TYPU) values (:ID_PLP, null, 0, 0, '', '', null, null, 1, 1, :RODZAJ, :ID_TYPU) "
    "returning ID");
const QString kSDPanelColumns = QStringLiteral(
    "ID_PLP, ID_SD_LP, KWOTA_01, TXT_01, ID_01, MNOZNIK_01, KWOTA_02, TXT_02, ID_02, MNOZNIK_02, RODZAJ, ID_TYPU");

QString SDPanelErrorText(const QString& prefix, const Exception& e)
{
    return prefix + e.Message;
}

void SDPanelInfo(const QString& text)
{
    MsgBox(text, QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

QToolButton* SDPanelToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    return button;
}

} // namespace

// ---- one item ----------------------------------------------------------------------------------

TfrSDBaza::TfrSDBaza(QWidget* parent, TADOConnection& connection) : QFrame(parent), m_connection(connection)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gbRodzajSkladnika = new QGroupBox(this);
    gbRodzajSkladnika->setObjectName(QStringLiteral("gbRodzajSkladnika"));
    outer->addWidget(gbRodzajSkladnika);
    auto* row = new QHBoxLayout(gbRodzajSkladnika);
    m_body = new QWidget(gbRodzajSkladnika);
    row->addWidget(m_body, 1);
    BEdytujButton = SDPanelToolButton(gbRodzajSkladnika, "BEdytujButton", QStyle::SP_FileDialogDetailedView,
                               QStringLiteral("Edycja kwoty składnika"));
    BInfoButton = SDPanelToolButton(gbRodzajSkladnika, "BInfoButton", QStyle::SP_MessageBoxInformation,
                             QStringLiteral("Informacja o składniku"));
    BUsunButton = SDPanelToolButton(gbRodzajSkladnika, "BUsunButton", QStyle::SP_TrashIcon, QStringLiteral("Usuń składnik"));
    row->addWidget(BEdytujButton);
    row->addWidget(BInfoButton);
    row->addWidget(BUsunButton);
    const auto guarded = [this](void (TfrSDBaza::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const Exception& e) {
                DataM->ApplicationException(this, e);
            }
        };
    };
    connect(BUsunButton, &QToolButton::clicked, this, guarded(&TfrSDBaza::BUsunButtonClick));
    connect(BInfoButton, &QToolButton::clicked, this, guarded(&TfrSDBaza::BInfoButtonClick));
    connect(BEdytujButton, &QToolButton::clicked, this, guarded(&TfrSDBaza::BEdytujButtonClick));
}

void TfrSDBaza::LoadItem(int id)
{
    if (id == m_id)
        return;
    try {
        const dormo::db::Recordset r = m_connection.Query(kSDPanelItem, {{QStringLiteral("id"), id}});
        if (r && !r->AtEnd()) {
            ID_PLP = r->Value(0).toInt();
            KWOTA_01 = r->Value(1).toDouble();
            TXT_01 = r->Value(2).toString();
            ID_01 = r->Value(3);
            MNOZNIK_01 = r->Value(4).isNull() ? 1.0 : r->Value(4).toDouble();
            KWOTA_02 = r->Value(5).toDouble();
            TXT_02 = r->Value(6).toString();
            ID_02 = r->Value(7);
            MNOZNIK_02 = r->Value(8).isNull() ? 1.0 : r->Value(8).toDouble();
            ID_LP = r->Value(10).toInt();
            gbRodzajSkladnika->setTitle(r->Value(9).toString() +
                                        (ID_LP != 0 ? QStringLiteral(" [LP] ") : QStringLiteral(" [R] ")) +
                                        r->Value(11).toString());
        }
        m_id = id;
        ShowValues();
    } catch (const Exception& e) {
        SDPanelInfo(SDPanelErrorText(QStringLiteral("Błąd w odczytywaniu składnika dodatkowego listy płac o ID = ") +
                           QString::number(id) + QStringLiteral(": "),
                       e));
    }
}

QString TfrSDBaza::BuildInfoText()
{
    const dormo::db::Recordset r = m_connection.Query(kSDPanelInfo, {{QStringLiteral("id"), m_id}});
    if (!r || r->AtEnd())
        return QStringLiteral("ID: ") + QString::number(m_id);
    static const char* const flags[] = {"   Podlega PIT",          "   Podlega PPK",
                                        "   Podlega ZUS Społecznemu", "   Podlega ZUS Zdrowotnemu",
                                        "   Podlega uldze <26",      "   Podlega ulgom Polskiego Ładu",
                                        "   Podlega KUP 50%",        "   Świadczenie nieodpłatne",
                                        " Dodatek sanitarny"};
    QLocale polish(QLocale::Polish);
    QString multiplier = polish.toString(r->Value(11).isNull() ? 1.0 : r->Value(11).toDouble(), 'f', 5);
    multiplier.replace(QChar(0xA0), u' ');
    QString text = QStringLiteral("ID: ") + QString::number(m_id) + QStringLiteral("\r\nNazwa:   ") +
                   r->Value(10).toString() + QStringLiteral("\r\n") + SDLiniaRodzaju(r->Value(9).toInt()) +
                   QStringLiteral("\r\nMnożnik: ") + multiplier;
    for (int i = 0; i < 9; ++i)
        text += QStringLiteral("\r\n") + (r->Value(i).toInt() == 1 ? QStringLiteral("[X]") : QStringLiteral("[  ]")) +
                QString::fromUtf8(flags[i]);
    return text;
}

void TfrSDBaza::BInfoButtonClick()
{
    ShowTaskDialog(MB_ICONINFORMATION, TDCBF_OK_BUTTON, BuildInfoText(), QStringLiteral("Informacja"), QString());
}

void TfrSDBaza::BUsunButtonClick()
{
    if (!MsgBoxYesNo(QStringLiteral("Czy usunąć ten składnik dodatkowy listy płac ?")))
        return;
    try {
        m_connection.RunInTransaction([this](TADOConnection& c) {
            c.Exec(QStringLiteral("delete from KP_SD_PLP where ID = :id"), {{QStringLiteral("id"), m_id}});
            return true;
        });
    } catch (const Exception& e) {
        SDPanelInfo(SDPanelErrorText(QStringLiteral("Błąd podczas usuwania składnika dodatkowego listy płac o ID = ") +
                           QString::number(m_id) + QStringLiteral(": "),
                       e));
        return;
    }
    hide();
    if (m_onChange)
        m_onChange(this);
}

void TfrSDBaza::BEdytujButtonClick()
{
    // The amount editor works on the position's connection, inside its transaction.
    TakeValues();
    WriteValues();
    TADOCommand command;
    command.SetConnection(&m_connection);
    if (DataM->UpdateRecord(173, nullptr, &command, false, QString::number(m_id), true, 0) == 0)
        return;
    const int id = m_id;
    m_id = 0;
    LoadItem(id);
    if (m_onChange)
        m_onChange(this);
}

TfrSDKwota::TfrSDKwota(QWidget* parent, TADOConnection& connection) : TfrSDBaza(parent, connection)
{
    auto* grid = new QHBoxLayout(body());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Kwota"), body()));
    edKwota = new TPBNumEdit(body());
    edKwota->setObjectName(QStringLiteral("edKwota"));
    edKwota->SetDecimals(2);
    grid->addWidget(edKwota);
    grid->addWidget(new QLabel(QStringLiteral("Opis"), body()));
    edOpis = new QLineEdit(body());
    edOpis->setObjectName(QStringLiteral("edOpis"));
    edOpis->setMaxLength(200);
    grid->addWidget(edOpis, 1);
    connect(edOpis, &QLineEdit::textChanged, this, &TfrSDKwota::edOpisChange);
}

void TfrSDKwota::ShowValues()
{
    m_showing = true;
    edKwota->SetValue(KWOTA_01);
    edOpis->setText(TXT_01);
    m_showing = false;
}

void TfrSDKwota::TakeValues()
{
    KWOTA_01 = edKwota->Value();
    TXT_01 = edOpis->text();
}

void TfrSDKwota::WriteValues()
{
    const int id = GetItemID();
    try {
        m_connection.RunInTransaction([&](TADOConnection& c) {
            c.Exec(kSDPanelUpdate, {{QStringLiteral("KWOTA_01"), KWOTA_01},
                             {QStringLiteral("KWOTA_02"), KWOTA_02},
                             {QStringLiteral("TXT_01"), TXT_01},
                             {QStringLiteral("TXT_02"), TXT_02},
                             {QStringLiteral("ID_01"), ID_01},
                             {QStringLiteral("ID_02"), ID_02},
                             {QStringLiteral("MNOZNIK_01"), MNOZNIK_01},
                             {QStringLiteral("MNOZNIK_02"), MNOZNIK_02},
                             {QStringLiteral("ID"), id}});
            return true;
        });
    } catch (const Exception& e) {
        SDPanelInfo(SDPanelErrorText(QStringLiteral("Błąd przy aktualizacji składnika dodatkowego listy płac o ID = ") +
                           QString::number(id) + QStringLiteral(": "),
                       e));
    }
}

void TfrSDKwota::SetOnChange(TSDOnChange onChange)
{
    m_onChange = std::move(onChange);
    disconnect(edKwota, &TPBNumEdit::ValueChanged, this, nullptr);
    connect(edKwota, &TPBNumEdit::ValueChanged, this, [this] {
        if (!m_showing && m_onChange)
            m_onChange(edKwota);
    });
}

void TfrSDKwota::edOpisChange()
{
    edOpis->setToolTip(edOpis->text());
}

// ---- the panel ---------------------------------------------------------------------------------

TfrSDPanelGlowny::TfrSDPanelGlowny(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frSDPanelGlowny"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    btDodajPozycje = new QPushButton(QStringLiteral("Dodaj pozycję"), this);
    btDodajPozycje->setObjectName(QStringLiteral("btDodajPozycje"));
    lbUzyto = new QLabel(QStringLiteral("Użyto "), this);
    lbUzyto->setObjectName(QStringLiteral("lbUzyto"));
    lbUzyto->setToolTip(QStringLiteral("Ilość wykorzystanych typów SDLP w miesiącu w tej firmie"));
    sbInfo = new QToolButton(this);
    sbInfo->setObjectName(QStringLiteral("sbInfo"));
    sbInfo->setText(QStringLiteral("..."));
    sbInfo->setToolTip(QStringLiteral("Ilość wykorzystanych typów SDLP w miesiącu w tej firmie : szczegóły"));
    top->addWidget(btDodajPozycje);
    top->addStretch();
    top->addWidget(lbUzyto);
    top->addWidget(sbInfo);
    v->addLayout(top);
    scMainPanel = new QScrollArea(this);
    scMainPanel->setObjectName(QStringLiteral("scMainPanel"));
    scMainPanel->setWidgetResizable(true);
    m_list = new QWidget(scMainPanel);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->addStretch();
    scMainPanel->setWidget(m_list);
    v->addWidget(scMainPanel, 1);
    connect(btDodajPozycje, &QPushButton::clicked, this, [this] {
        try {
            btDodajPozycjeClick();
        } catch (const Exception& e) {
            DataM->ApplicationException(this, e);
        }
    });
}

void TfrSDPanelGlowny::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    btDodajPozycje->setEnabled(!readOnly);
    for (TfrSDBaza* item : m_items) {
        item->BUsunButton->setEnabled(!readOnly);
        item->BEdytujButton->setEnabled(!readOnly);
        if (auto* amount = qobject_cast<TfrSDKwota*>(item)) {
            amount->edKwota->setEnabled(!readOnly);
            amount->edOpis->setEnabled(!readOnly);
        }
    }
}

void TfrSDPanelGlowny::LoadForPosition(int idPozycji)
{
    IdPozycji = idPozycji;
    if (idPozycji == 0)
        return;
    try {
        std::vector<int> ids;
        for (dormo::db::Recordset r = Connection->Query(
                 QStringLiteral("select ID from KP_SD_PLP where ID_PLP = :id order by ID"), {{QStringLiteral("id"), idPozycji}});
             r && !r->AtEnd(); r->Next())
            ids.push_back(r->Value(0).toInt());
        for (int id : ids)
            AddItemFrame(id);
        if (m_readOnly)
            return;
        const QVariantMap key{{QStringLiteral("plp"), idPozycji}, {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID}};
        Connection->RunInTransaction([&](TADOConnection& c) {
            c.Exec(QStringLiteral("delete from KP_SD_PLP_TMP where ID_PLP = :plp and ID_UZYTKOWNIKA = :uzytkownik"), key);
            c.Exec(QStringLiteral("insert into KP_SD_PLP_TMP (ID, ") + kSDPanelColumns + QStringLiteral(", ID_UZYTKOWNIKA) select ID, ") +
                       kSDPanelColumns + QStringLiteral(", :uzytkownik from KP_SD_PLP where ID_PLP = :plp"),
                   key);
            return true;
        });
    } catch (const Exception& e) {
        SDPanelInfo(SDPanelErrorText(QStringLiteral("Błąd w odczytywaniu składników dodatkowych listy płac o ID = ") +
                           QString::number(idPozycji) + QStringLiteral(": "),
                       e));
    }
}

void TfrSDPanelGlowny::DropSnapshot()
{
    if (IdPozycji == 0 || !Connection)
        return;
    Connection->RunInTransaction([this](TADOConnection& c) {
        c.Exec(QStringLiteral("delete from KP_SD_PLP_TMP where ID_PLP = :plp and ID_UZYTKOWNIKA = :uzytkownik"),
               {{QStringLiteral("plp"), IdPozycji}, {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID}});
        return true;
    });
}

void TfrSDPanelGlowny::RestoreSnapshot()
{
    if (IdPozycji == 0 || !Connection)
        return;
    const QVariantMap key{{QStringLiteral("plp"), IdPozycji}, {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID}};
    Connection->RunInTransaction([&](TADOConnection& c) {
        c.Exec(QStringLiteral("delete from KP_SD_PLP where ID_PLP = :plp"), {{QStringLiteral("plp"), IdPozycji}});
        c.Exec(QStringLiteral("insert into KP_SD_PLP (") + kSDPanelColumns + QStringLiteral(") select ") + kSDPanelColumns +
                   QStringLiteral(" from KP_SD_PLP_TMP where ID_PLP = :plp and ID_UZYTKOWNIKA = :uzytkownik order by ID"),
               key);
        c.Exec(QStringLiteral("delete from KP_SD_PLP_TMP where ID_PLP = :plp and ID_UZYTKOWNIKA = :uzytkownik"), key);
        return true;
    });
}

void TfrSDPanelGlowny::AddItemFrame(int id)
{
    auto* item = new TfrSDKwota(m_list, *Connection);
    item->LoadItem(id);
    item->setObjectName(QStringLiteral("TfrSDKwota") + QString::number(++m_names));
    m_listLayout->insertWidget(m_listLayout->count() - 1, item);
    item->SetOnChange(OnChange);
    m_items.push_back(item);
    UpdateUsageLabel(TAktualnaFirma::ID, Miesiac);
}

void TfrSDPanelGlowny::btDodajPozycjeClick()
{
    AddComponent();
}

void TfrSDPanelGlowny::AddComponent()
{
    if (m_readOnly)
        return;
    bool number = false;
    const int type = DataM->SelectFromBrowser(171, QStringLiteral("0")).toInt(&number);
    if (!number || type == 0)
        return;
    if (IdPozycji == 0 && ZapiszPozycje)
        IdPozycji = ZapiszPozycje();
    if (IdPozycji == 0)
        return;
    const dormo::db::Recordset same = Connection->Query(
        QStringLiteral("select 1 from KP_SD_PLP where ID_TYPU = :typ and ID_PLP = :plp limit 1"),
        {{QStringLiteral("typ"), type}, {QStringLiteral("plp"), IdPozycji}});
    if (same && !same->AtEnd() &&
        !MsgBoxYesNo(QStringLiteral("Ten typ składnika dodatkowego znajduje się już na liście. Czy kontynuować?")))
        return;
    bool kindNumber = false;
    int kind = GetObjectFieldValue(QStringLiteral("RODZAJ"), 171, type, true, 0).toInt(&kindNumber);
    if (!kindNumber)
        kind = 0;
    int id = 0;
    try {
        Connection->RunInTransaction([&](TADOConnection& c) {
            id = c.Scalar(kSDPanelInsert, {{QStringLiteral("ID_PLP"), IdPozycji},
                                    {QStringLiteral("RODZAJ"), kind},
                                    {QStringLiteral("ID_TYPU"), type}})
                     .toInt();
            return true;
        });
    } catch (const Exception& e) {
        SDPanelInfo(QStringLiteral("Błąd przy dodawaniu składnika dodatkowego listy płac do bazy .") + e.Message);
        return;
    }
    AddItemFrame(id);
}

int TfrSDPanelGlowny::SaveItems()
{
    for (TfrSDBaza* item : m_items) {
        item->TakeValues();
        item->WriteValues();
    }
    return int(m_items.size());
}

int TfrSDPanelGlowny::CountVisibleItems()
{
    m_visible = 0;
    for (TfrSDBaza* item : m_items)
        if (!item->isHidden())
            ++m_visible;
    return m_visible;
}

int TfrSDPanelGlowny::UsedTypes(int idFirmy) const
{
    return Dormos::PoliczUzycieSkladnikowDodatkowych(idFirmy, IdListy, IdPozycji, TDateTime(Miesiac));
}

void TfrSDPanelGlowny::UpdateUsageLabel(int idFirmy, const QDate& miesiac)
{
    Miesiac = miesiac;
    lbUzyto->setText(QStringLiteral("Wykorzystano ") + QString::number(UsedTypes(idFirmy)) + QStringLiteral(" z ") +
                     QString::number(TLumira::MaxIloscSkladnikowDodatkowychLP()) + QStringLiteral(" składników"));
}

#include "moc_SDPanelGlowny.cpp"
