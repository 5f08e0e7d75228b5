#pragma once
// Ties up to nine business events of the current company, or nine declaration types of one
// declaration scope, to the keypad digits 1-9 (Ctrl plus the digit): one picker per digit; a
// digit holds one event (type), an event (type) one digit. Nothing is written until "Zapisz" or a
// yes to the question on closing; a save replaces every shortcut of the company (scope) at once.

#include <array>

#include <QString>

#include "dormo/framework/Formatka.h"

class QLabel;
class QPushButton;
class TFPoleWskazania;
class TADOConnection;

namespace dormo::events {
// The stored value of keypad digit n (16481-16489).
constexpr int WartoscSkrotu(int digit)
{
    return 16480 + digit;
}
// The events tied to digits 1-9 of the company (0 none); a failing read raises.
std::array<int, 9> OdczytajSkroty(TADOConnection& connection, int companyId);
// Replaces the company's shortcuts by the given ones, in one transaction; a failure raises and
// leaves them as they were.
void ZapiszSkroty(TADOConnection& connection, int companyId, const std::array<int, 9>& events);

// Whose declaration types the shortcuts are kept for (`dotyczy` of KP_TYP_DEKLARACJI): "1" a
// partner's, "2" a company's, "3" an employee's. The declaration register sets it before it opens
// the dialog; the list of declaration types filters by it in a company.
inline QString DeclarationScope = QStringLiteral("2");
// The declaration types of the scope tied to digits 1-9 (0 none); a failing read raises.
std::array<int, 9> OdczytajSkrotyDeklaracji(TADOConnection& connection, int scope);
// Replaces the scope's declaration shortcuts by the given ones, in one transaction; a failure
// raises and leaves them as they were. Types of other scopes are never touched.
void ZapiszSkrotyDeklaracji(TADOConnection& connection, int scope, const std::array<int, 9>& types);
} // namespace dormo::events

class TFPrzypisanieZdarzen : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFPrzypisanieZdarzen(QWidget* owner = nullptr);

    // 12 business events, 151 declaration types (of DeclarationScope).
    int ObjectKind = 12;
    std::array<TFPoleWskazania*, 9> FPoleWskazania{};
    std::array<QLabel*, 9> WFShortcutLabel{};
    QPushButton* bUsun;
    std::array<int, 9> StoredIds{};
    bool Shown = false;

    bool AssignmentsChanged() const;
    void BOKClick() override;

public Q_SLOTS:
    void bUsunClick();

protected:
    void DoShow() override;
    void FormClose(TCloseAction& action) override;

private:
    void LoadAssignments();
    void SaveAssignments();
    void PickerChanged(int digit);
    // DeclarationScope as a number; anything but 1-3 raises.
    static int scope();
};
