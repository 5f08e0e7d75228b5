#pragma once
// The window in which the user reads how a payroll position or a contract bill was calculated:
// the result tree with its five columns, rows without a value hidden until asked for, the level
// pictures, an HTML page of the tree (Windows-1250, collapsible in the browser), the tree saved
// to a ".pay" file and a saved tree opened beside the current one.

#include <QDate>
#include <QList>
#include <QPixmap>
#include <QString>

#include "dormo/framework/Formatka.h"
#include "dormo/payroll/LevelColour.h"
#include "dormo/payroll/ResultTree.h"

class QMenu;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// Gives the tree view the result columns ("Opis", "Jedn.", "Wartość", "LP", "Uwagi") and fills it
// from a saved result tree (an empty text: the columns alone). A text that is no saved tree
// raises Exception.
void WczytajDrzewoWynikow(QTreeWidget* drzewo, const QString& tekst);
void WczytajDrzewoWynikow(QTreeWidget* drzewo, const TDrzewoWynikow& wezly);

// The HTML writer: "&", "<" and ">" escaped, every other character kept.
QString EscapeHtml(const QString& tekst);
// The rows of a node and its subtree, numbered in visiting order by the shared counter; each row
// carries a class per ancestor, the nearest last. Hidden nodes are numbered but not written.
void WriteHtmlRows(const QTreeWidgetItem* wezel, const QString& klasyPrzodkow, int& licznik, QString& html);

// The text as Windows-1250 bytes; a character the code page lacks becomes an HTML character
// reference. The code page comes from Qt, or from the C library's iconv where Qt lacks it
// (forced by zIconv).
QByteArray TekstWindows1250(const QString& tekst, bool zIconv = false);

// The colours of the tree's levels, the top level first.
const QList<TLevelColour>& KoloryPoziomowWynikow();

class TFHelpResultForm : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFHelpResultForm(QWidget* owner = nullptr);
    ~TFHelpResultForm() override;

    // Set by the opener before the window is shown.
    QString SourceName;
    QString PersonName;
    QDate PeriodFrom;
    QDate PeriodTo;
    QString ListNumber;

    QWidget* PN1;
    QWidget* PN2;
    QSplitter* Splitter2;
    QTreeWidget* FTV;
    QTreeWidget* FTV2;
    QPushButton* btEksportDrzewa;
    QPushButton* btEksportHTML;
    QPushButton* btImport;
    QToolButton* cbPokazNieuzywane;
    QToolButton* cbPokazDodatkoweOznaczenia;
    QMenu* ppMenu;
    // One picture per tree level.
    QList<QPixmap> IL2;

    // Rows whose value is blank shown or hidden; rows with a value are left alone.
    void ShowUnused(bool show);
    // The whole HTML page of the main tree, and the file name offered for it.
    QString HtmlDrzewa() const;
    QString TytulEksportu() const;
    QString NazwaPlikuHtml() const;
    QString NazwaPlikuPay() const;
    // The source as the page names it: without a ".ftv" ending.
    QString Zrodlo() const;
    // The user left through "Wstaw" (the opener writes the values back only then).
    bool Wstawiono() const { return m_wstawiono; }

public Q_SLOTS:
    void BOKClick() override;
    void btEksportDrzewaClick();
    void btEksportHTMLClick();
    void btImportClick();
    void RozwinWezel();
    void ZwinWszystko();
    void RozwinCaleDrzewo();

protected:
    void DoShow() override;

private:
    bool m_wstawiono = false;
    bool m_przygotowane = false;
};
