#pragma once
// "Przegląd szczegółów deklaracji i formularzy": one family of declarations of the current
// company or partner, a row per declaration with the amounts of its family side by side (kinds
// 89, 90, 91, 92, 180 and 185, the family from the named parameter TypDeklaracji). Its first
// opening for a company or partner fills the amounts of the declarations stored before the
// program kept them.

#include <QString>

#include "dormo/framework/BrowserTree.h"

class QCloseEvent;
class QKeyEvent;
class TADOConnection;

// The family's list: the declaration types it shows, its list kind and whether it belongs to the
// partner (else the company).
struct TRodzinaSzczegolow
{
    int Rodzina = 0;
    QList<int> Typy;
    int Rodzaj = 0;
    bool Udzialowca = false;
};
// The family's list; Rodzaj 0 for a number outside the families.
TRodzinaSzczegolow RodzinaSzczegolowDeklaracji(int rodzina);

// Fills the details' amounts of every stored declaration of the company (partner: false) or
// partner once: the marker 'TransformacjaDeklaracji' of the owner says it has run. A failure
// raises with the statement's text and leaves neither amounts nor the marker.
void TransformujDeklaracje(TADOConnection& connection, bool firma, int id);

class TFDetaleDeklaracjiB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFDetaleDeklaracjiB(QWidget* owner = nullptr);

    int Rodzina() const { return m_rodzina.Rodzina; }

public Q_SLOTS:
    void BUpdateClickDD();
    void BDrukujClickDD();
    void EksportujWidokDD();
    void mKolumnyClickDD();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The family's own right of the export and the column configuration ("…DrWid", "…Konf"): none
    // for 505 and 508.
    void checkFamilyRight(const QString& suffix) const;
    QString iniSection() const;

    TRodzinaSzczegolow m_rodzina;
};

void RegisterDeclarationDetails();
