#pragma once
// The addresses of a company as its edit form shows them: the dated seat, place-of-business and
// correspondence rows, and the places where the documentation is kept. Every change runs on the
// company form's command, inside its transaction; editing a seat brings the documentation
// places that copy it up to date in the same step.

#include <QString>
#include <QWidget>

class QPushButton;
class TADOCommand;
class TWFADODataSet;
class TWFDBGrid;

class TFrAdresyFirmy : public QWidget
{
    Q_OBJECT
public:
    explicit TFrAdresyFirmy(QWidget* parent = nullptr);

    TWFADODataSet* dsAdresy;
    TWFDBGrid* dbgAdresy;
    QPushButton* BAdresDodaj;
    QPushButton* BAdresPopraw;
    QPushButton* BAdresUsun;
    TWFADODataSet* dsDokumentacja;
    TWFDBGrid* dbgDokumentacja;
    QPushButton* BDokDodaj;
    QPushButton* BDokPopraw;
    QPushButton* BDokUsun;

    // The company whose addresses the frame shows, its caption and the company form's command.
    void Init(int companyId, const QString& companyName, TADOCommand* command);
    int CompanyId() const { return m_company; }

    void BAdresDodajClick();
    void BAdresPoprawClick();
    void BAdresUsunClick();
    void BDokDodajClick();
    void BDokPoprawClick();
    void BDokUsunClick();

    // Copies the seat row into every documentation place of the company linked to it.
    static void KopiujAdresSiedziby(TADOCommand* command, int companyId, int seatId);

private:
    void handOver(int ownerKind);
    void refresh(TWFDBGrid* grid);

    int m_company = 0;
    QString m_name;
    TADOCommand* m_command = nullptr;
};
