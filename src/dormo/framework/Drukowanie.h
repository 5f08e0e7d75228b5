#pragma once
// The print-parameters dialog "Parametry drukowania": before a report runs the user picks the
// printer and copies, the layout kind, the text-printer settings, page range, margins, column
// widths, summary options and the ledger row geometry, then where the report goes (printer,
// preview, file, e-mail). Every setting is kept per user and report in "Konfiguracje.ini";
// column widths per user, report and printer in KP_DRUK_OSZCZEDNY. One dialog, FDrukowanie,
// serves every report through the report runner of the data module.

#include <QList>
#include <QPointer>
#include <QDate>
#include <QString>

#include "dormo/core/ReportDialogHooks.h"
#include "dormo/framework/Formatka.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TIniFile;

// The printer type that prints through this machine's own printing system, named after it.
QString SystemPrinterTypeName();

class TFDrukowanie : public TFFormatka, public TReportDialogHooks
{
    Q_OBJECT
public:
    explicit TFDrukowanie(QWidget* owner = nullptr);
    ~TFDrukowanie() override;

    // Controls of the form description.
    QLineEdit* EDrukarka;
    QToolButton* BWybierzDrukarke;
    QSpinBox* EKopie;
    QGroupBox* GRodzaj;
    QRadioButton* CStandardowy;
    QRadioButton* CElastyczny;
    QRadioButton* CPDF;
    QRadioButton* CTXT;
    QTabWidget* PageControl;
    QWidget* TabWydruk;
    QWidget* TabKonfiguracje;
    QWidget* TabSekcje;
    QWidget* TabStrona;
    QWidget* TabMarginesy;
    QWidget* tbWydrukOszczedny;
    QWidget* tbOpcjeSumowaniaNaKoncu;
    QWidget* tbWysokoscPolKsiegi;
    QWidget* tbWysokoscPolKsiegi_26;
    QComboBox* CTypDrukarki;
    QComboBox* CPaperSize;
    QComboBox* CPolish;
    QComboBox* CHorDensity;
    QComboBox* CVertDensity;
    QCheckBox* CMakePages;
    QCheckBox* CApply;
    QCheckBox* CHideColumns;
    QComboBox* CNumbers;
    QComboBox* CTableHeaders;
    QComboBox* CSums;
    QCheckBox* CSeparateSums;
    QSpinBox* ELewy;
    QSpinBox* EGorny;
    QSpinBox* EPrawy;
    QSpinBox* EDolny;
    QCheckBox* COptimizeHeader;
    QCheckBox* CHideBrutto;
    QComboBox* rgSzerokosciKolumn;
    QRadioButton* CWszystkie;
    QRadioButton* COd;
    QRadioButton* CWybrana;
    QLabel* lbNrWKsiedze_26 = nullptr;
    QSpinBox* EOd;
    QSpinBox* EDo;
    QLineEdit* EStrona;
    QTableWidget* GridKolumny;
    QCheckBox* cbPodsumowaniaNaKoncu;
    QCheckBox* cbWylaczWyszarzaniaWydruku;
    QLabel* xlExtraInfos;
    QComboBox* cbSortowanie;
    QComboBox* cbSortowanie_26;
    QPushButton* BDrukuj; // the dialog's OK button
    QPushButton* BPodglad;
    QPushButton* BDoPliku;
    QPushButton* BEmail;

    // State read by the report runner.
    QString ReportName;
    int OutputKindValue = OutputPrinter;
    bool PrintToPrinterValue = false;
    bool SendByMailValue = false;
    QString ExportFileName;
    QString SaveFileName; // the save dialog's file name
    bool Ledger2026Layout = false;
    QDate ReportPeriod; // the first day the report covers, where its record names it
    bool OwnsTransaction = false;

    // The report runner's side.
    void SetReportMode(int mode) override;
    void SetReportName(const QString& name) override
    {
        ReportName = name;
        ReportPeriod = {};
    }
    void SetFileName(const QString& fileName) override { SaveFileName = fileName; }
    QString FileName() const override { return SaveFileName; }
    void ApplyReportOptions(const ReportRecord& record) override;
    int ShowModal() override { return TFFormatka::ShowModal(); }
    bool IsFlexibleLayout() const override;
    PrintParameters GetPrintParameters() override;
    void StoreOptions(ReportRecord& record) override;
    void ShowReportResult(const QString& text) override;
    int OutputKind() const override { return OutputKindValue; }
    void SetOutputKind(int kind) override { OutputKindValue = kind; }
    bool PrintToPrinter() const override { return PrintToPrinterValue; }
    bool SendByMail() const override { return SendByMailValue; }

    // An explanatory text on page "&7) Parametry drukowania" ('|' between the heading and the
    // paragraphs); empty removes it.
    void ShowExtraInfo(const QString& text);

    // Printer helpers.
    static bool HasUsablePrinter();
    static QString CurrentPrinterName();
    static QString DescribePrinters();

    // The ledger row texts: 0 the old row, 1 the 2026 heights, 2 the 2026 positions.
    QString BuildRowText(int layout);
    void ApplyRowText(int layout, const QString& text);
    void RestoreRowDefaults(int layout);
    // The information box of the ledger pages ("Używanie opcji regulacji wysokości wiersza
    // wydruku księgi").
    static void ShowLedgerRowHelp();

    // The column widths of the report on the printer shown (read into the grid; written back
    // when the dialog closes with OK).
    void LoadColumnWidths();

    // The handlers.
    void BOKClick() override; // "Drukuj"
    void BPodgladClick();
    void BDoPlikuClick();
    void BEmailClick();
    void BWybierzDrukarkeClick();
    void CRodzajClick();
    void CStronyClick(bool byClick);
    void EOdExit();

protected:
    void DoShow() override;
    void DoHide() override;
    void FormClose(TCloseAction& action) override;

private:
    void buildPages();
    void buildLedgerPages();
    QString iniPath() const;
    void readSettings(TIniFile& ini);
    void writeSettings(TIniFile& ini);
    void showPagesByMask(int mask);
    bool pageShown(QWidget* page) const;
    void setPageShown(QWidget* page, bool shown);
    void saveColumnWidths();
    QList<QSpinBox*> rowControls(int layout) const;

    bool m_hasColumnRows = false;
    QString m_lastRowText[3];
    QList<qint64> m_columnIds;
    QList<int> m_loadedWidths;
};

extern QPointer<TFDrukowanie> FDrukowanie;

// The program's print-parameters dialog, made on first use when start-up did not make it.
TFDrukowanie& PrintDialog();
// Lets the report runner make the dialog at the first printout, as the program's start does.
void RegisterPrintDialog();
