#pragma once
// The page "Składniki dodatkowe" of a payroll position: one item frame per additional component
// of the position (a row of KP_SD_PLP with its type), "Dodaj pozycję" and the count of the types
// the company uses in the month against the limit. Every change goes to KP_SD_PLP at once, on the
// position's connection and inside its transaction; the snapshot taken on load (KP_SD_PLP_TMP,
// per position and user) puts the rows back when the position is cancelled.

#include <functional>
#include <vector>

#include <QDate>
#include <QFrame>
#include <QString>
#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TADOConnection;
class TPBNumEdit;

// The change callback: the amount edit that changed, or the item frame that was deleted.
using TSDOnChange = std::function<void(QObject* sender)>;

class TfrSDBaza : public QFrame
{
    Q_OBJECT
public:
    TfrSDBaza(QWidget* parent, TADOConnection& connection);

    QGroupBox* gbRodzajSkladnika;
    QToolButton* BInfoButton;
    QToolButton* BUsunButton;
    // Opens the amount editor of the component.
    QToolButton* BEdytujButton;

    // The item values, in the order of the row.
    int ID_PLP = 0;
    int ID_LP = 0;
    double KWOTA_01 = 0.0;
    QString TXT_01;
    QVariant ID_01;
    double MNOZNIK_01 = 1.0;
    double KWOTA_02 = 0.0;
    QString TXT_02;
    QVariant ID_02;
    double MNOZNIK_02 = 1.0;

    void LoadItem(int id);
    int GetItemID() const { return m_id; }
    QString BuildInfoText();

    virtual void ShowValues() = 0;
    virtual void WriteValues() = 0;
    virtual void TakeValues() = 0;
    virtual void SetOnChange(TSDOnChange onChange) = 0;

public Q_SLOTS:
    void BUsunButtonClick();
    void BInfoButtonClick();
    void BEdytujButtonClick();

protected:
    QWidget* body() const { return m_body; }
    TADOConnection& m_connection;
    TSDOnChange m_onChange;

private:
    int m_id = 0;
    QWidget* m_body;
};

class TfrSDKwota : public TfrSDBaza
{
    Q_OBJECT
public:
    TfrSDKwota(QWidget* parent, TADOConnection& connection);

    TPBNumEdit* edKwota;
    QLineEdit* edOpis;

    void ShowValues() override;
    void WriteValues() override;
    void TakeValues() override;
    void SetOnChange(TSDOnChange onChange) override;

public Q_SLOTS:
    void edOpisChange();

private:
    bool m_showing = false;
};

class TfrSDPanelGlowny : public QFrame
{
    Q_OBJECT
public:
    explicit TfrSDPanelGlowny(QWidget* parent = nullptr);

    QScrollArea* scMainPanel;
    QPushButton* btDodajPozycje;
    QLabel* lbUzyto;
    QToolButton* sbInfo;

    // What the position form sets: its connection (every statement runs on it), the position,
    // the list's month and list, the change callback, and the way to store a position not yet
    // saved when its first component comes (returns the position's id; 0 when it cannot).
    TADOConnection* Connection = nullptr;
    int IdPozycji = 0;
    int IdListy = 0;
    QDate Miesiac;
    TSDOnChange OnChange;
    std::function<int()> ZapiszPozycje;

    void LoadForPosition(int idPozycji);
    void AddItemFrame(int id);
    void AddComponent();
    int SaveItems();
    int CountVisibleItems();
    void UpdateUsageLabel(int idFirmy, const QDate& miesiac);
    // The types the company uses in the month counting this position (the usage line's count).
    int UsedTypes(int idFirmy) const;
    // The snapshot: dropped when the position is saved, put back in place of the components
    // when it is cancelled.
    void DropSnapshot();
    void RestoreSnapshot();
    void BeforeClose() {}
    // Disables every change (a preview).
    void SetReadOnly(bool readOnly);

    const std::vector<TfrSDBaza*>& Items() const { return m_items; }

public Q_SLOTS:
    void btDodajPozycjeClick();

private:
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    std::vector<TfrSDBaza*> m_items;
    int m_visible = 0;
    int m_names = 0;
    bool m_readOnly = false;
};
