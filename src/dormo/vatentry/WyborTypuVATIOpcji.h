#pragma once
// The VAT type of an entry and the options that qualify it (triangular transaction, art. 100 /
// art. 28b, services, the OSS/IOSS procedure and the OSS transaction type). The frame keeps them
// consistent with each other and derives what the owning form needs but does not show: the
// direction of the entry and its VAT variant, by which the form picks a VAT register. It never
// reads or writes the database; the owning form stores what the getters return.

#include <cstdint>
#include <functional>

#include <QComboBox>
#include <QFrame>
#include <QString>

#include "platform/vcl/DateTime.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;

// Display names shared by every window that shows these codes.
namespace dormo::vatentry {
// VAT type -1..11 ("" for -1 and out of range).
QString NazwaTypuVAT(int typ);
// VAT variant of a register -1..5.
QString NazwaWariantuVAT(int wariant);
// OSS/IOSS variant -1..2.
QString NazwaWariantuWSTO(int wariant);
// OSS transaction type -1..4.
QString NazwaTypuOSS(int typ);
// 1 for the sale types, 2 for the purchase types, 0 for -1, 0 and 10.
int KierunekTypuVAT(int typ);
} // namespace dormo::vatentry

// A drop-down list that tells its owner when the list is opened, as well as when an item is chosen.
class TDropDownComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;
    void showPopup() override;
};

class TWyborTypuVATIOpcji : public QFrame
{
    Q_OBJECT
public:
    explicit TWyborTypuVATIOpcji(QWidget* parent = nullptr);

    // Kinds of the owning form.
    static constexpr std::uint8_t FormLedger = 1;
    static constexpr std::uint8_t FormVatRegister = 2;
    static constexpr std::uint8_t FormSalesStatement = 3;
    static constexpr std::uint8_t FormEvent = 4;

    QGroupBox* GrupaTypVAT;
    QLabel* TypVATLabel;
    TDropDownComboBox* TypVATComboBox;
    QToolButton* InfoODostepnosci;
    QCheckBox* TransakcjaTrojstronnaCheckBox;
    QCheckBox* Artykul100Ust1Pkt4CheckBox;
    QCheckBox* Artykul28bCheckBox;
    QCheckBox* UslugiCheckBox;
    QLabel* WariantWSTOLabel;
    TDropDownComboBox* WariantWSTOComboBox;
    QLabel* TypOSSLabel;
    TDropDownComboBox* TypOSSComboBox;
    QToolButton* InfoSkrotyOSS;

    std::uint8_t FormKind = 0;
    std::int8_t RegisterWstoVariant = 0;
    // 1 sale, 2 purchase, 0 not decided.
    std::uint8_t Direction = 0;
    std::int8_t VatVariant = -1;
    bool AutoVariant = true;
    bool Subordinate = false;
    TDateTime VatDate;
    bool FixedAssetPurchase = false;
    bool WstoAllowed = true;
    bool EventsEnabled = true;
    // Called with the sender on every change of a list or a box, and when a list is opened.
    std::function<void(QObject* sender)> OnChange;

    // Prepares the frame for one record of a form of the kind (1 ledger, 2 VAT register,
    // 3 sales statement, 4 business event); the register's OSS/IOSS variant matters for kind 2.
    void Init(int formKind, int registerWstoVariant);
    QWidget* FocusableControl();

    // The setters raise Exception for a value out of range or not on the current list.
    void SetVatType(int type);
    int GetVatType() const;
    void SetVatVariant(int variant);
    void SetDirection(int direction);
    void SetDate(const TDateTime& date);
    void SetSubordinate(bool subordinate);
    void SetFixedAssetPurchase(bool fixedAsset);
    void SetAutoVariant(bool autoVariant);
    void SetWstoAllowed(bool allowed);
    void SetVatTypeEnabled(bool enabled);
    bool IsVatTypeEnabled() const;
    void SetTriangular(bool triangular);
    bool GetTriangular() const;
    void SetServices(bool services);
    bool GetServices() const;
    // One stored value for art. 100 ust. 1 pkt 4 and art. 28b.
    void SetArt28Art100(bool value);
    bool GetArt28Art100() const;
    // -1 while the list is hidden or nothing is chosen.
    void SetWstoVariant(int variant);
    int GetWstoVariant() const;
    void SetOssType(int type);
    int GetOssType() const;

    // Sets the variant from the type and direction; false when neither decides one.
    bool DeriveVatVariant(int type, int direction);
    void RebuildTypeList();
    void RebuildWstoList();
    void RebuildOssList();
    void RefreshOptions();

    // The texts of the two information buttons.
    static QString BlockedTypeHeading();
    static QString BlockedTypeText();
    static QString OssCodesHeading();
    static QString OssCodesText();

public Q_SLOTS:
    void TypVATComboBoxSelect(QObject* sender);
    void WariantWSTOComboBoxSelect(QObject* sender);
    void TypOSSComboBoxSelect(QObject* sender);
    void TransakcjaTrojstronnaCheckBoxClick(QObject* sender);
    void Artykul100Ust1Pkt4CheckBoxClick(QObject* sender);
    void Artykul28bCheckBoxClick(QObject* sender);
    void UslugiCheckBoxClick(QObject* sender);
    void InfoODostepnosciClick();
    void InfoSkrotyOSSClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void notify(QObject* sender);
    void recomputeVariant();
};
