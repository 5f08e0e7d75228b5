#pragma once
// "Wybór typów deklaracji": the declaration types and the month whose documents sent to one tax
// office the report "DokumentyDoUS" lists; opened from the offices' list for its current office.

#include <QDate>
#include <QString>

#include "dormo/framework/Formatka.h"
#include "platform/reports/ReportRegistry.h"

class QDateEdit;
class QTreeWidget;

class TFListaTypowDeklaracji : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFListaTypowDeklaracji(QWidget* owner = nullptr);

    QTreeWidget* ftListaDeklaracji;
    QDateEdit* dtMiesiacDokumentow;

    // The office (URZEDY) and its description, named by the caller as the parameters "IDUrzedu"
    // and "OpisUrzedu" of the dialog.
    int IdUrzedu = 0;
    QString OpisUrzedu;
    // Built by OK: "(0", then ",<type>" for each ticked row, then ")".
    QString ListaTypow;

    static inline const QString ReportName = QStringLiteral("DokumentyDoUS");

    void BOKClick() override;

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ftListaDeklaracjiKeyDown();
};

// The report: the declarations of the listed types whose period starts in the month and that go
// to the office, by the office configured for the owner and type or else by the owner's address.
// Reads the record's entries 0 (office), 1 (month), 2 (description) and 3 (type list).
ReportPlugin DokumentyDoUSReport();

// The dialog as the window "TFListaTypowDeklaracji" and its report.
void RegisterDeclarationTypeList();
