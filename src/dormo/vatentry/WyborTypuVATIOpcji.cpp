#include "dormo/vatentry/WyborTypuVATIOpcji.h"

#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "dormo/framework/TaskDialog.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace dormo::vatentry {

QString NazwaTypuVAT(int typ)
{
    switch (typ) {
    case 0: return QStringLiteral("Brak");
    case 1: return QStringLiteral("Sprzedaż krajowa");
    case 2: return QStringLiteral("Sprzedaż WDT");
    case 3: return QStringLiteral("Eksport poza UE");
    case 4: return QStringLiteral("Zakup krajowy");
    case 5: return QStringLiteral("Zakup WNT");
    case 6: return QStringLiteral("Import Usług");
    case 7: return QStringLiteral("Dost.tow. C.14 (do 07.2015 - C2.12)");
    case 8: return QStringLiteral("Sprzedaż Poza Terytorium Kraju");
    case 9: return QStringLiteral("Import towarów (art.33a)");
    case 10: return QStringLiteral("Wiele pozycji VAT");
    case 11: return QStringLiteral("Dost.tow. C.15 (tylko od 07.2015)");
    default: return {};
    }
}

QString NazwaWariantuVAT(int wariant)
{
    switch (wariant) {
    case 0: return QStringLiteral("Brak");
    case 1: return QStringLiteral("Dostawa towarów/usług");
    case 2: return QStringLiteral("Nabycie - pozostałe");
    case 3: return QStringLiteral("Nabycie ŚT - krajowy");
    case 4: return QStringLiteral("Nabycie ŚT - WNT");
    case 5: return QStringLiteral("Nabycie - odwrotne obciążenie");
    default: return {};
    }
}

QString NazwaWariantuWSTO(int wariant)
{
    switch (wariant) {
    case 0: return QStringLiteral("Brak");
    case 1: return QStringLiteral("Procedura importu IOSS");
    case 2: return QStringLiteral("Procedura unijna OSS");
    default: return {};
    }
}

QString NazwaTypuOSS(int typ)
{
    switch (typ) {
    case 0: return QStringLiteral("Brak");
    case 1: return QStringLiteral("2a");
    case 2: return QStringLiteral("2b");
    case 3: return QStringLiteral("2c");
    case 4: return QStringLiteral("2d");
    default: return {};
    }
}

int KierunekTypuVAT(int typ)
{
    switch (typ) {
    case 1:
    case 2:
    case 3:
    case 8: return 1;
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 11: return 2;
    default: return 0;
    }
}

} // namespace dormo::vatentry

using namespace dormo::vatentry;

namespace {

int indexOfCode(const QComboBox* list, int code)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toInt() == code)
            return i;
    return -1;
}

int selectedCode(const QComboBox* list)
{
    const int index = list->currentIndex();
    return index < 0 ? -1 : list->itemData(index).toInt();
}

// The control's own visibility, whatever its window's.
bool shown(const QWidget* widget)
{
    return !widget->isHidden();
}

// The types a form offers, in list order, and the one it selects by default (-1 none).
struct TypeList
{
    std::vector<int> types;
    int fallback = -1;
};

TypeList typesFor(int formKind, int direction, int variant, bool subordinate)
{
    switch (formKind) {
    case TWyborTypuVATIOpcji::FormLedger:
        if (direction == 1) return {{0, 1, 2, 3, 8, 10}, 1};
        if (direction == 2) return {{0, 4, 5, 6, 7, 11, 9, 10}, 4};
        return {{0, 10}, -1};
    case TWyborTypuVATIOpcji::FormVatRegister:
        if (subordinate) {
            if (variant == 1) return {{0, 1, 2, 3, 8}, 1};
            if (variant >= 2 && variant <= 5) return {{4, 7, 11, 5, 6, 9}, 4};
            return {};
        }
        switch (variant) {
        case 0: return {{0}, 0};
        case 1: return {{0, 1, 2, 3, 8}, 1};
        case 2:
        case 3: return {{4}, 4};
        case 4: return {{5, 7, 11}, 5};
        case 5: return {{5, 6, 7, 11, 9}, 5};
        default: return {};
        }
    case TWyborTypuVATIOpcji::FormSalesStatement:
        if (direction == 1) return {{1}, 1};
        if (direction == 2) return {{4, 7, 11}, 4};
        return {};
    case TWyborTypuVATIOpcji::FormEvent:
        if (direction == 1) return {{0, 1, 2, 3, 8}, 1};
        if (direction == 2) return {{0, 4, 5, 6, 7, 11, 9}, 4};
        return {};
    default: return {};
    }
}

void addCode(QComboBox* list, int code, const QString& name)
{
    if (indexOfCode(list, code) < 0)
        list->addItem(name, code);
}

} // namespace

void TDropDownComboBox::showPopup()
{
    if (OnDropDown)
        OnDropDown();
    QComboBox::showPopup();
}

TWyborTypuVATIOpcji::TWyborTypuVATIOpcji(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("WyborTypuVATIOpcji"));
    resize(560, 73);
    GrupaTypVAT = new QGroupBox(QStringLiteral("Typ VAT"), this);
    GrupaTypVAT->setObjectName(QStringLiteral("GrupaTypVAT"));
    GrupaTypVAT->setGeometry(0, 0, 560, 73);
    TypVATLabel = new QLabel(QStringLiteral("Krajowy"), GrupaTypVAT);
    TypVATLabel->setObjectName(QStringLiteral("TypVATLabel"));
    TypVATLabel->setGeometry(8, 18, 200, 14);
    TypVATComboBox = new TDropDownComboBox(GrupaTypVAT);
    TypVATComboBox->setObjectName(QStringLiteral("TypVATComboBox"));
    TypVATComboBox->setGeometry(8, 34, 220, 22);
    TypVATLabel->setBuddy(TypVATComboBox);
    InfoODostepnosci = new QToolButton(GrupaTypVAT);
    InfoODostepnosci->setObjectName(QStringLiteral("InfoODostepnosci"));
    InfoODostepnosci->setAutoRaise(true);
    InfoODostepnosci->setText(QStringLiteral("i"));
    InfoODostepnosci->setToolTip(QStringLiteral("Informacja o zablokowaniu wyboru typu VAT"));
    InfoODostepnosci->setGeometry(8, 34, 20, 22);
    InfoODostepnosci->hide();
    TransakcjaTrojstronnaCheckBox = new QCheckBox(QStringLiteral("Trans. trójstronna"), GrupaTypVAT);
    TransakcjaTrojstronnaCheckBox->setObjectName(QStringLiteral("TransakcjaTrojstronnaCheckBox"));
    TransakcjaTrojstronnaCheckBox->setGeometry(236, 14, 150, 18);
    Artykul100Ust1Pkt4CheckBox = new QCheckBox(QStringLiteral("Art. 100 ust.1 pkt 4"), GrupaTypVAT);
    Artykul100Ust1Pkt4CheckBox->setObjectName(QStringLiteral("Artykul100Ust1Pkt4CheckBox"));
    Artykul100Ust1Pkt4CheckBox->setGeometry(236, 32, 150, 18);
    Artykul28bCheckBox = new QCheckBox(QStringLiteral("Art. 28b ustawy"), GrupaTypVAT);
    Artykul28bCheckBox->setObjectName(QStringLiteral("Artykul28bCheckBox"));
    Artykul28bCheckBox->setGeometry(236, 32, 150, 18);
    UslugiCheckBox = new QCheckBox(QStringLiteral("Usługi"), GrupaTypVAT);
    UslugiCheckBox->setObjectName(QStringLiteral("UslugiCheckBox"));
    UslugiCheckBox->setGeometry(236, 50, 150, 18);
    WariantWSTOLabel = new QLabel(QStringLiteral("OSS/IOSS"), GrupaTypVAT);
    WariantWSTOLabel->setObjectName(QStringLiteral("WariantWSTOLabel"));
    WariantWSTOLabel->setGeometry(392, 12, 80, 14);
    WariantWSTOComboBox = new TDropDownComboBox(GrupaTypVAT);
    WariantWSTOComboBox->setObjectName(QStringLiteral("WariantWSTOComboBox"));
    WariantWSTOComboBox->setGeometry(392, 26, 160, 20);
    WariantWSTOLabel->setBuddy(WariantWSTOComboBox);
    TypOSSLabel = new QLabel(QStringLiteral("OSS"), GrupaTypVAT);
    TypOSSLabel->setObjectName(QStringLiteral("TypOSSLabel"));
    TypOSSLabel->setGeometry(392, 49, 30, 18);
    TypOSSComboBox = new TDropDownComboBox(GrupaTypVAT);
    TypOSSComboBox->setObjectName(QStringLiteral("TypOSSComboBox"));
    TypOSSComboBox->setGeometry(424, 48, 100, 20);
    TypOSSLabel->setBuddy(TypOSSComboBox);
    InfoSkrotyOSS = new QToolButton(GrupaTypVAT);
    InfoSkrotyOSS->setObjectName(QStringLiteral("InfoSkrotyOSS"));
    InfoSkrotyOSS->setAutoRaise(true);
    InfoSkrotyOSS->setText(QStringLiteral("?"));
    InfoSkrotyOSS->setToolTip(QStringLiteral("Informacja o oznaczeniach transakcji OSS"));
    InfoSkrotyOSS->setGeometry(528, 48, 20, 20);
    InfoSkrotyOSS->hide();

    // A user's choice runs the selection handling; a choice made by code runs it explicitly.
    connect(TypVATComboBox, &QComboBox::activated, this, [this] { TypVATComboBoxSelect(TypVATComboBox); });
    connect(WariantWSTOComboBox, &QComboBox::activated, this,
            [this] { WariantWSTOComboBoxSelect(WariantWSTOComboBox); });
    connect(TypOSSComboBox, &QComboBox::activated, this, [this] { TypOSSComboBoxSelect(TypOSSComboBox); });
    TypVATComboBox->OnDropDown = [this] { TypVATComboBoxSelect(TypVATComboBox); };
    WariantWSTOComboBox->OnDropDown = [this] { WariantWSTOComboBoxSelect(WariantWSTOComboBox); };
    TypOSSComboBox->OnDropDown = [this] { TypOSSComboBoxSelect(TypOSSComboBox); };
    // A box changed by code runs its click handling as one clicked by the user.
    connect(TransakcjaTrojstronnaCheckBox, &QCheckBox::toggled, this,
            [this] { TransakcjaTrojstronnaCheckBoxClick(TransakcjaTrojstronnaCheckBox); });
    connect(Artykul100Ust1Pkt4CheckBox, &QCheckBox::toggled, this,
            [this] { Artykul100Ust1Pkt4CheckBoxClick(Artykul100Ust1Pkt4CheckBox); });
    connect(Artykul28bCheckBox, &QCheckBox::toggled, this, [this] { Artykul28bCheckBoxClick(Artykul28bCheckBox); });
    connect(UslugiCheckBox, &QCheckBox::toggled, this, [this] { UslugiCheckBoxClick(UslugiCheckBox); });
    connect(InfoODostepnosci, &QToolButton::clicked, this, &TWyborTypuVATIOpcji::InfoODostepnosciClick);
    connect(InfoSkrotyOSS, &QToolButton::clicked, this, &TWyborTypuVATIOpcji::InfoSkrotyOSSClick);
    RefreshOptions();
}

void TWyborTypuVATIOpcji::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The group box is aligned to the top: it takes the frame's width.
    GrupaTypVAT->setGeometry(0, 0, width(), GrupaTypVAT->height());
}

void TWyborTypuVATIOpcji::Init(int formKind, int registerWstoVariant)
{
    FormKind = std::uint8_t(formKind);
    RegisterWstoVariant = std::int8_t(registerWstoVariant);
    TypVATComboBox->clear();
    TransakcjaTrojstronnaCheckBox->setChecked(false);
    Artykul100Ust1Pkt4CheckBox->setChecked(false);
    Artykul28bCheckBox->setChecked(false);
    UslugiCheckBox->setChecked(false);
    SetVatVariant(-1);
    SetAutoVariant(formKind == FormLedger || formKind == FormSalesStatement);
    SetVatType(-1);
    SetWstoVariant(-1);
    SetOssType(-1);
    RefreshOptions();
}

QWidget* TWyborTypuVATIOpcji::FocusableControl()
{
    return TypVATComboBox->isEnabled() && shown(TypVATComboBox) ? TypVATComboBox : nullptr;
}

bool TWyborTypuVATIOpcji::DeriveVatVariant(int type, int direction)
{
    const auto keep = dormo::vat::Hold(AutoVariant, AutoVariant);
    if (type == -1 || direction == 0)
        return false;
    int variant = 0;
    if (type == 0 || type == 10)
        variant = 0;
    else if (direction == 1)
        variant = 1;
    else if (type == 4)
        variant = FixedAssetPurchase ? 3 : 2;
    else
        variant = FixedAssetPurchase ? 4 : 5;
    SetVatVariant(variant);
    return true;
}

void TWyborTypuVATIOpcji::recomputeVariant()
{
    DeriveVatVariant(GetVatType(), Direction);
}

void TWyborTypuVATIOpcji::SetVatType(int type)
{
    if (type < -1 || type > 11)
        throw Exception(QStringLiteral("Zła wartość %1 typu VAT!").arg(type));
    bool directionChanged = false;
    const int own = KierunekTypuVAT(type);
    if (own != 0 && Direction != own) {
        Direction = std::uint8_t(own);
        directionChanged = true;
    }
    if (AutoVariant)
        DeriveVatVariant(type, Direction);
    if (directionChanged || (type != -1 && TypVATComboBox->count() == 0))
        RebuildTypeList();
    int wanted = -1;
    if (type != -1) {
        wanted = indexOfCode(TypVATComboBox, type);
        if (wanted < 0)
            throw Exception(QStringLiteral("Typ VAT '%1' jest teraz niedostępny!").arg(NazwaTypuVAT(type)));
    }
    if (TypVATComboBox->currentIndex() == wanted)
        return;
    TypVATComboBox->setCurrentIndex(wanted);
    TypVATComboBoxSelect(this);
}

int TWyborTypuVATIOpcji::GetVatType() const
{
    return selectedCode(TypVATComboBox);
}

void TWyborTypuVATIOpcji::SetVatVariant(int variant)
{
    if (variant < -1 || variant > 5)
        throw Exception(QStringLiteral("Zła wartość %1 wariantu VAT!").arg(variant));
    if (variant == VatVariant)
        return;
    const std::uint8_t before = Direction;
    const bool derived = AutoVariant;
    AutoVariant = false;
    VatVariant = std::int8_t(variant);
    FixedAssetPurchase = variant == 3 || variant == 4;
    if (variant == 1)
        Direction = 1;
    else if (variant >= 2)
        Direction = 2;
    // A register's list follows the register's variant (as well as the direction the variant
    // implies), so a form reused for another register never keeps the list of the previous one.
    // A variant derived from the type does not narrow the list the type was chosen from.
    if (Direction != before || (FormKind == FormVatRegister && !derived))
        RebuildTypeList();
}

void TWyborTypuVATIOpcji::SetDirection(int direction)
{
    if (direction == Direction)
        return;
    Direction = std::uint8_t(direction);
    if (AutoVariant)
        DeriveVatVariant(GetVatType(), direction);
    RebuildTypeList();
}

void TWyborTypuVATIOpcji::SetDate(const TDateTime& date)
{
    if (date.Val == VatDate.Val)
        return;
    VatDate = date;
    RefreshOptions();
}

void TWyborTypuVATIOpcji::SetSubordinate(bool subordinate)
{
    if (subordinate == Subordinate)
        return;
    Subordinate = subordinate;
    RebuildTypeList();
}

void TWyborTypuVATIOpcji::SetFixedAssetPurchase(bool fixedAsset)
{
    if (fixedAsset == FixedAssetPurchase)
        return;
    FixedAssetPurchase = fixedAsset;
    if (AutoVariant)
        recomputeVariant();
    RebuildTypeList();
}

void TWyborTypuVATIOpcji::SetAutoVariant(bool autoVariant)
{
    if (autoVariant == AutoVariant)
        return;
    AutoVariant = autoVariant;
    if (autoVariant)
        recomputeVariant();
}

void TWyborTypuVATIOpcji::SetWstoAllowed(bool allowed)
{
    if (allowed == WstoAllowed)
        return;
    WstoAllowed = allowed;
    RefreshOptions();
}

void TWyborTypuVATIOpcji::SetVatTypeEnabled(bool enabled)
{
    if (IsVatTypeEnabled() == enabled)
        return;
    TypVATComboBox->setEnabled(enabled);
    TypVATComboBox->setToolTip(enabled ? QString()
                                       : QStringLiteral("Zmiana typu VAT jest możliwa tylko przed wprowadzeniem "
                                                        "pozycji VAT"));
    InfoODostepnosci->setVisible(!enabled);
    if (!enabled)
        InfoODostepnosci->raise();
    WariantWSTOComboBox->setEnabled(enabled);
    TypOSSComboBox->setEnabled(enabled);
}

bool TWyborTypuVATIOpcji::IsVatTypeEnabled() const
{
    return TypVATComboBox->isEnabledTo(const_cast<TWyborTypuVATIOpcji*>(this));
}

void TWyborTypuVATIOpcji::SetTriangular(bool triangular)
{
    if (TransakcjaTrojstronnaCheckBox->isChecked() != triangular)
        TransakcjaTrojstronnaCheckBox->setChecked(triangular);
}

bool TWyborTypuVATIOpcji::GetTriangular() const
{
    return TransakcjaTrojstronnaCheckBox->isChecked();
}

void TWyborTypuVATIOpcji::SetServices(bool services)
{
    if (UslugiCheckBox->isChecked() != services)
        UslugiCheckBox->setChecked(services);
}

bool TWyborTypuVATIOpcji::GetServices() const
{
    return UslugiCheckBox->isChecked();
}

void TWyborTypuVATIOpcji::SetArt28Art100(bool value)
{
    if (Artykul100Ust1Pkt4CheckBox->isChecked() == value && Artykul28bCheckBox->isChecked() == value)
        return;
    Artykul100Ust1Pkt4CheckBox->setChecked(value);
    // Only the art. 100 box reports: the two boxes are one stored value.
    const auto quiet = dormo::vat::Hold(EventsEnabled, false);
    Artykul28bCheckBox->setChecked(value);
}

bool TWyborTypuVATIOpcji::GetArt28Art100() const
{
    return Artykul100Ust1Pkt4CheckBox->isChecked() || Artykul28bCheckBox->isChecked();
}

void TWyborTypuVATIOpcji::SetWstoVariant(int variant)
{
    if (variant < -1 || variant > 2)
        throw Exception(QStringLiteral("Zła wartość %1 wariantu WSTO!").arg(variant));
    int wanted = -1;
    if (variant != -1) {
        wanted = indexOfCode(WariantWSTOComboBox, variant);
        if (wanted < 0)
            throw Exception(
                QStringLiteral("Wariant WSTO '%1' jest teraz niedostępny!").arg(NazwaWariantuWSTO(variant)));
    }
    if (WariantWSTOComboBox->currentIndex() == wanted)
        return;
    WariantWSTOComboBox->setCurrentIndex(wanted);
    WariantWSTOComboBoxSelect(WariantWSTOComboBox);
}

int TWyborTypuVATIOpcji::GetWstoVariant() const
{
    return shown(WariantWSTOComboBox) ? selectedCode(WariantWSTOComboBox) : -1;
}

void TWyborTypuVATIOpcji::SetOssType(int type)
{
    if (type < -1 || type > 4)
        throw Exception(QStringLiteral("Zła wartość %1 typu OSS!").arg(type));
    int wanted = -1;
    if (type != -1) {
        wanted = indexOfCode(TypOSSComboBox, type);
        if (wanted < 0)
            throw Exception(QStringLiteral("Typ OSS '%1' jest teraz niedostępny!").arg(NazwaTypuOSS(type)));
    }
    if (TypOSSComboBox->currentIndex() == wanted)
        return;
    TypOSSComboBox->setCurrentIndex(wanted);
    TypOSSComboBoxSelect(TypOSSComboBox);
}

int TWyborTypuVATIOpcji::GetOssType() const
{
    return shown(TypOSSComboBox) ? selectedCode(TypOSSComboBox) : -1;
}

void TWyborTypuVATIOpcji::RebuildTypeList()
{
    const int remembered = GetVatType();
    TypVATComboBox->clear();
    const TypeList list = typesFor(FormKind, Direction, VatVariant, Subordinate);
    for (const int type : list.types)
        addCode(TypVATComboBox, type, NazwaTypuVAT(type));
    int wanted = indexOfCode(TypVATComboBox, remembered) >= 0 ? remembered : list.fallback;
    if (FormKind == FormVatRegister && Subordinate) {
        // The type of the previous position of the same parent comes first.
        const QVariant previous = ListaParametrow.GetParametr(QStringLiteral("PoprzedniTypVATPodrzednego"), 0);
        bool isNumber = false;
        const int code = previous.toInt(&isNumber);
        if (isNumber && indexOfCode(TypVATComboBox, std::int8_t(code)) >= 0)
            wanted = std::int8_t(code);
    }
    SetVatType(wanted);
    RebuildWstoList();
}

void TWyborTypuVATIOpcji::RebuildWstoList()
{
    const int remembered = GetWstoVariant();
    WariantWSTOComboBox->clear();
    int fallback = -1;
    if (Direction == 1 || Direction == 2) {
        if (FormKind == FormVatRegister && (RegisterWstoVariant == 1 || RegisterWstoVariant == 2)) {
            addCode(WariantWSTOComboBox, RegisterWstoVariant, NazwaWariantuWSTO(RegisterWstoVariant));
            fallback = RegisterWstoVariant;
        } else {
            if (FormKind != FormVatRegister || GetVatType() != 0) {
                addCode(WariantWSTOComboBox, 0, NazwaWariantuWSTO(0));
                fallback = 0;
            } else {
                fallback = 1;
            }
            addCode(WariantWSTOComboBox, 1, NazwaWariantuWSTO(1));
            addCode(WariantWSTOComboBox, 2, NazwaWariantuWSTO(2));
        }
    }
    SetWstoVariant(indexOfCode(WariantWSTOComboBox, remembered) >= 0 ? remembered : fallback);
    RebuildOssList();
}

void TWyborTypuVATIOpcji::RebuildOssList()
{
    const int remembered = GetOssType();
    TypOSSComboBox->clear();
    if (Direction == 1 || Direction == 2) {
        for (int type = 0; type <= 4; ++type)
            addCode(TypOSSComboBox, type, NazwaTypuOSS(type));
        SetOssType(indexOfCode(TypOSSComboBox, remembered) >= 0 ? remembered : 0);
    } else {
        SetOssType(-1);
    }
}

void TWyborTypuVATIOpcji::RefreshOptions()
{
    const int type = GetVatType();
    const bool triangular = type == 2 || type == 5 || type == 7 || type == 8 || type == 11;
    if (TransakcjaTrojstronnaCheckBox->isEnabledTo(this) != triangular) {
        TransakcjaTrojstronnaCheckBox->setEnabled(triangular);
        if (!triangular && TransakcjaTrojstronnaCheckBox->isChecked())
            TransakcjaTrojstronnaCheckBox->setChecked(false);
    }
    const bool from2010 = VatDate.Val >= TDateTime::FromDate(2010, 1, 1).Val;
    Artykul100Ust1Pkt4CheckBox->setVisible(type == 8 && from2010);
    Artykul28bCheckBox->setVisible(type == 6 && from2010);
    UslugiCheckBox->setVisible(type == 8 && from2010);
    for (QCheckBox* box : {Artykul100Ust1Pkt4CheckBox, Artykul28bCheckBox, UslugiCheckBox})
        if (!shown(box) && box->isChecked())
            box->setChecked(false);
    const bool wsto = WstoAllowed && type == 0;
    WariantWSTOLabel->setVisible(wsto);
    WariantWSTOComboBox->setVisible(wsto);
    if (!wsto)
        WariantWSTOComboBox->setCurrentIndex(WariantWSTOComboBox->count() > 0 ? 0 : -1);
    const bool oss = wsto && GetWstoVariant() == 2;
    TypOSSLabel->setVisible(oss);
    TypOSSComboBox->setVisible(oss);
    if (!oss)
        TypOSSComboBox->setCurrentIndex(TypOSSComboBox->count() > 0 ? 0 : -1);
    InfoSkrotyOSS->setVisible(oss);
}

void TWyborTypuVATIOpcji::notify(QObject* sender)
{
    if (OnChange && EventsEnabled)
        OnChange(sender);
}

void TWyborTypuVATIOpcji::TypVATComboBoxSelect(QObject* sender)
{
    if (AutoVariant)
        recomputeVariant();
    if (GetVatType() == 0)
        RebuildWstoList();
    RefreshOptions();
    notify(sender);
}

void TWyborTypuVATIOpcji::WariantWSTOComboBoxSelect(QObject* sender)
{
    RefreshOptions();
    notify(sender);
}

void TWyborTypuVATIOpcji::TypOSSComboBoxSelect(QObject* sender)
{
    RefreshOptions();
    notify(sender);
}

void TWyborTypuVATIOpcji::TransakcjaTrojstronnaCheckBoxClick(QObject* sender)
{
    RefreshOptions();
    notify(sender);
}

void TWyborTypuVATIOpcji::Artykul100Ust1Pkt4CheckBoxClick(QObject* sender)
{
    RefreshOptions();
    notify(sender);
}

void TWyborTypuVATIOpcji::Artykul28bCheckBoxClick(QObject* sender)
{
    RefreshOptions();
    notify(sender);
}

void TWyborTypuVATIOpcji::UslugiCheckBoxClick(QObject* sender)
{
    RefreshOptions();
    notify(sender);
}

QString TWyborTypuVATIOpcji::BlockedTypeHeading()
{
    return QStringLiteral("Zmiana typu VAT jest zablokowana");
}

QString TWyborTypuVATIOpcji::BlockedTypeText()
{
    return QStringLiteral("Aby móc zmienić typ VAT należy najpierw usunąć wszystkie pozycje z zakładki Pozycje VAT");
}

QString TWyborTypuVATIOpcji::OssCodesHeading()
{
    return QStringLiteral("Informacja o skrótach użytych dla określenia transakcji OSS");
}

QString TWyborTypuVATIOpcji::OssCodesText()
{
    return QStringLiteral(
               " Skróty użyte na liście wyboru (2a do 2d) są zgodne z objaśnieniami udostępnionymi przez "
               "Ministerstwo Finansów, dostępnymi na stronach MF jako \"Przewodnik dotyczący punktu kompleksowej "
               "obsługi w zakresie VAT\" w załączniku 3 i oznaczają:\r\n"
               "2a - Świadczenie usług z państwa członkowskiego identyfikacji oraz stałego miejsca prowadzenia "
               "działalności gospodarczej poza Unią \r\n"
               "2b - Dostawy towarów wysyłanych lub transportowanych z państwa członkowskiego identyfikacji\r\n"
               "2c - Usługi świadczone ze stałych miejsc prowadzenia działalności gospodarczej w państwach "
               "członkowskich innych niż państwo członkowskie identyfikacji\r\n"
               "2d - Dostawy towarów wysyłanych lub transportowanych z państwa członkowskiego innego niż państwo "
               "członkowskie identyfikacji");
}

void TWyborTypuVATIOpcji::InfoODostepnosciClick()
{
    TaskMessageBox(64, BlockedTypeText(), BlockedTypeHeading());
}

void TWyborTypuVATIOpcji::InfoSkrotyOSSClick()
{
    TaskMessageBox(64, OssCodesText(), OssCodesHeading());
}

#include "moc_WyborTypuVATIOpcji.cpp"
