#include "dormo/framework/Drukowanie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MapiMail.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/framework/Xaml.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/Markup.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/reports/Printer.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

QPointer<TFDrukowanie> FDrukowanie;

QString SystemPrinterTypeName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS (systemowa)");
#else
    // Qt prints through CUPS on Linux and the other Unix systems.
    return QStringLiteral("CUPS (systemowa)");
#endif
}

namespace {

void Log(const QString& text)
{
    THandleException::SaveToEventLog(text);
}

// A segment of a ledger row text: its control, default and the value taken when it is not a number.
struct RowSegment
{
    const char* name;
    int defaultValue;
    int fallback;
    int maximum;
};

const QList<RowSegment>& RowSegments(int layout)
{
    static const QList<RowSegment> old{{"h1", 27, 27, 200}, {"h2", 55, 55, 200}, {"h3", 22, 27, 200},
                                     {"TL1", 20, 19, 200}, {"TL2", 71, 71, 200}, {"H", 94, 94, 400}};
    static const QList<RowSegment> heights{{"H3_26", 40, 40, 200}, {"H4_26", 40, 40, 200}, {"H5_26", 40, 40, 200},
                                         {"H6_26", 40, 40, 200}, {"H7_26", 40, 40, 200}, {"H_26", 203, 203, 400}};
    static const QList<RowSegment> positions{{"P3_26", 0, 0, 200},     {"P4_26", 37, 37, 200},   {"P5_26", 77, 77, 200},
                                           {"P6_26", 113, 113, 200}, {"P7_26", 160, 160, 200}, {"L34_26", 31, 31, 200},
                                           {"L45_26", 74, 74, 200},  {"L56_26", 111, 111, 200}, {"L67_26", 152, 152, 200}};
    return layout == 0 ? old : layout == 1 ? heights : positions;
}

const char* const RowKeys[3] = {"WysokoscRaportuKsiegi", "WysokosciPolKsiegi_26", "PozycjeKontrolek_26"};

// Page masks of the tabs, in tab order.
constexpr int PageMasks[] = {1, 1, 1, 1, 1, 1, 2, 4, 8};

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QSpinBox* Spin(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    return spin;
}

QDate RecordDate(const ReportRecord& record, int slot)
{
    const QVariant value = record.value(slot);
    return value.typeId() == QMetaType::QDate ? value.toDate() : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The register printouts carry their first day in slot 12, the ledger's in its own slot.
QDate PeriodOfRecord(const QString& reportName, const ReportRecord& record)
{
    if (reportName.startsWith(QLatin1String("REJESTR"), Qt::CaseInsensitive)) return RecordDate(record, 12);
    if (reportName == QLatin1String("Ksiega")) return RecordDate(record, RecordSlot::PeriodStart);
    return {};
}

// "Eksport_" and the report's name: a name ending in its layout's date ("_201401") would read as
// the period printed, so that date gives way to the period's own month where it is known.
QString offeredExportName(const QString& reportName, const QDate& period)
{
    static const QRegularExpression layoutDate(QStringLiteral("_\\d{6}$"));
    QString name = QStringLiteral("Eksport_") + QString(reportName).remove(layoutDate);
    if (period.isValid()) name += period.toString(QStringLiteral("_yyyyMM"));
    return name;
}

QString ExtensionOf(int outputKind)
{
    return outputKind == OutputText ? QStringLiteral(".txt") : QStringLiteral(".pdf");
}

} // namespace

TFDrukowanie::TFDrukowanie(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FDrukowanie"));
    setWindowTitle(QStringLiteral("Parametry drukowania"));
    LabelName->setText(QStringLiteral("Wybierz drukarkę, rodzaj wydruku i jego parametry"));
    LName->setText(LabelName->text());
    auto* layout = new QVBoxLayout(Client);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Drukarka"), Client));
    EDrukarka = new QLineEdit(Client);
    EDrukarka->setObjectName(QStringLiteral("EDrukarka"));
    EDrukarka->setReadOnly(true);
    printerRow->addWidget(EDrukarka, 1);
    BWybierzDrukarke = new QToolButton(Client);
    BWybierzDrukarke->setObjectName(QStringLiteral("BWybierzDrukarke"));
    BWybierzDrukarke->setText(QStringLiteral("..."));
    if (DataM && DataM->GridGlyphs.size() > 1) BWybierzDrukarke->setIcon(QIcon(DataM->GridGlyphs.at(1)));
    printerRow->addWidget(BWybierzDrukarke);
    printerRow->addWidget(new QLabel(QStringLiteral("Ilość kopii"), Client));
    EKopie = Spin(Client, "EKopie", 1, 1000);
    printerRow->addWidget(EKopie);
    layout->addLayout(printerRow);

    auto* kinds = new QHBoxLayout;
    GRodzaj = new QGroupBox(QStringLiteral(" Rodzaj "), Client);
    GRodzaj->setObjectName(QStringLiteral("GRodzaj"));
    auto* kindBox = new QHBoxLayout(GRodzaj);
    CStandardowy = new QRadioButton(QStringLiteral("Standardowy"), GRodzaj);
    CStandardowy->setObjectName(QStringLiteral("CStandardowy"));
    CElastyczny = new QRadioButton(QStringLiteral("Elastyczny"), GRodzaj);
    CElastyczny->setObjectName(QStringLiteral("CElastyczny"));
    CStandardowy->setChecked(true);
    kindBox->addWidget(CStandardowy);
    kindBox->addWidget(CElastyczny);
    kinds->addWidget(GRodzaj);
    auto* fileType = new QGroupBox(QStringLiteral(" Typ dokumentu przy email lub zapisie do pliku "), Client);
    auto* fileBox = new QHBoxLayout(fileType);
    CPDF = new QRadioButton(QStringLiteral("Portable data format (PDF)"), fileType);
    CPDF->setObjectName(QStringLiteral("CPDF"));
    CTXT = new QRadioButton(QStringLiteral("Tekstowy (txt)"), fileType);
    CTXT->setObjectName(QStringLiteral("CTXT"));
    CPDF->setChecked(true);
    fileBox->addWidget(CPDF);
    fileBox->addWidget(CTXT);
    kinds->addWidget(fileType);
    layout->addLayout(kinds);

    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);
    buildPages();

    // The output buttons: "Drukuj" is the dialog's OK button (Enter).
    BDrukuj = BOK;
    BDrukuj->setText(QStringLiteral("Drukuj"));
    WFLZapisz->setText(QStringLiteral("Enter"));
    if (auto* bottom = qobject_cast<QHBoxLayout*>(Panel1->layout())) {
        const int at = bottom->count() - 2;
        auto add = [this, bottom](int index, const QString& caption, const char* name, const QString& key) {
            auto* button = new QPushButton(caption, Panel1);
            button->setObjectName(QString::fromLatin1(name));
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoDefault(false);
            auto* box = new QVBoxLayout;
            box->setSpacing(3);
            box->addWidget(button);
            box->addWidget(FormKeyLabel(Panel1, (QByteArray("WFL") + (name + 1)).constData(), key, button));
            bottom->insertLayout(index, box);
            return button;
        };
        BPodglad = add(at, QStringLiteral("Podgląd"), "BPodglad", QStringLiteral("F9"));
        BDoPliku = add(at + 1, QStringLiteral("Do pliku"), "BDoPliku", QStringLiteral("F8"));
        BEmail = add(at + 2, QStringLiteral("Wyślij e-mail"), "BEmail", QStringLiteral("F7"));
    }
    connect(BPodglad, &QPushButton::clicked, this, [this] { PressModalButton(mrOk, [this] { BPodgladClick(); }); });
    connect(BDoPliku, &QPushButton::clicked, this, [this] { PressModalButton(mrOk, [this] { BDoPlikuClick(); }); });
    connect(BEmail, &QPushButton::clicked, this, [this] { PressModalButton(mrOk, [this] { BEmailClick(); }); });
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { BPodglad->click(); });
    new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { BDoPliku->click(); });
    new QShortcut(QKeySequence(Qt::Key_F7), this, [this] { BEmail->click(); });
    connect(BWybierzDrukarke, &QToolButton::clicked, this, [this] { RunHandler([this] { BWybierzDrukarkeClick(); }); });
    connect(CStandardowy, &QRadioButton::clicked, this, &TFDrukowanie::CRodzajClick);
    connect(CElastyczny, &QRadioButton::clicked, this, &TFDrukowanie::CRodzajClick);
    for (QRadioButton* range : {CWszystkie, COd, CWybrana})
        connect(range, &QRadioButton::clicked, this, [this] { CStronyClick(true); });
    connect(EOd, &QSpinBox::editingFinished, this, &TFDrukowanie::EOdExit);

    ReportDialogHooks = this;
}

TFDrukowanie::~TFDrukowanie()
{
    if (ReportDialogHooks == this) ReportDialogHooks = nullptr;
}

void TFDrukowanie::buildPages()
{
    auto page = [this](const char* name, const QString& caption) {
        auto* widget = new QWidget(PageControl);
        widget->setObjectName(QString::fromLatin1(name));
        PageControl->addTab(widget, caption);
        return widget;
    };
    TabWydruk = page("TabWydruk", QStringLiteral("&1) Wydruk"));
    TabKonfiguracje = page("TabKonfiguracje", QStringLiteral("&2) Konfiguracje"));
    TabSekcje = page("TabSekcje", QStringLiteral("&3) Sekcje"));
    TabStrona = page("TabStrona", QStringLiteral("&4) Strona"));
    TabMarginesy = page("TabMarginesy", QStringLiteral("&5) Marginesy"));
    tbWydrukOszczedny = page("tbWydrukOszczedny", QStringLiteral("&6) Szerokości kolumn"));
    tbOpcjeSumowaniaNaKoncu = page("tbOpcjeSumowaniaNaKoncu", QStringLiteral("&7) Parametry drukowania"));
    tbWysokoscPolKsiegi = page("tbWysokoscPolKsiegi", QStringLiteral("8) Wydruk ksiegi"));
    tbWysokoscPolKsiegi_26 = page("tbWysokoscPolKsiegi_26", QStringLiteral("9) Wydruk księgi"));

    auto* print = new QFormLayout(TabWydruk);
    CTypDrukarki = Combo(TabWydruk, "CTypDrukarki", {QStringLiteral("Epson (tekstowa)"), QStringLiteral("IBM (tekstowa)"),
                                                    SystemPrinterTypeName()});
    CPaperSize = Combo(TabWydruk, "CPaperSize", {QStringLiteral("A4 (orientacja pionowa)"),
                                                QStringLiteral("A4 (orientacja pozioma)"), QStringLiteral("A3 (orientacja pozioma)")});
    print->addRow(QStringLiteral("Typ sterownika drukarki"), CTypDrukarki);
    print->addRow(QStringLiteral("Rozmiar papieru"), CPaperSize);
    auto* range = new QGroupBox(QStringLiteral(" Strony "), TabWydruk);
    auto* rangeBox = new QHBoxLayout(range);
    CWszystkie = new QRadioButton(QStringLiteral("Wszystkie"), range);
    CWszystkie->setObjectName(QStringLiteral("CWszystkie"));
    COd = new QRadioButton(QStringLiteral("Od"), range);
    COd->setObjectName(QStringLiteral("COd"));
    EOd = Spin(range, "EOd", 0, 1000);
    EDo = Spin(range, "EDo", 0, 1000);
    CWybrana = new QRadioButton(QStringLiteral("Wybraną"), range);
    CWybrana->setObjectName(QStringLiteral("CWybrana"));
    EStrona = new QLineEdit(range);
    EStrona->setObjectName(QStringLiteral("EStrona"));
    EStrona->setToolTip(QStringLiteral("np: 1  lub  3/a"));
    for (QWidget* w : {static_cast<QWidget*>(CWszystkie), static_cast<QWidget*>(COd), static_cast<QWidget*>(EOd),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("do"), range)), static_cast<QWidget*>(EDo),
                       static_cast<QWidget*>(CWybrana), static_cast<QWidget*>(EStrona)})
        rangeBox->addWidget(w);
    CWszystkie->setChecked(true);
    print->addRow(range);

    auto* config = new QFormLayout(TabKonfiguracje);
    CPolish = Combo(TabKonfiguracje, "CPolish", {QStringLiteral("Brak"), QStringLiteral("Mazovia"),
                                                QStringLiteral("Latin 2"), QStringLiteral("Znaki (emulacja)")});
    CHorDensity = Combo(TabKonfiguracje, "CHorDensity", {QStringLiteral("17 zn/cal"), QStringLiteral("20 zn/cal")});
    CVertDensity = Combo(TabKonfiguracje, "CVertDensity", {QStringLiteral("6 zn/cal"), QStringLiteral("8 zn/cal")});
    CMakePages = Check(TabKonfiguracje, "CMakePages",
                       QStringLiteral("Dzielenie na strony w pionie jeśli podgląd, lub eksport tekstowy"));
    CApply = Check(TabKonfiguracje, "CApply", QStringLiteral("Ręczne zatwierdzanie wydruku kolejnej strony"));
    config->addRow(QStringLiteral("Kodowanie polskich znaków"), CPolish);
    config->addRow(QStringLiteral("Szerokość znaków zagęszczonych"), CHorDensity);
    config->addRow(QStringLiteral("Wysokość linii"), CVertDensity);
    config->addRow(CMakePages);
    config->addRow(CApply);

    auto* sections = new QFormLayout(TabSekcje);
    CHideColumns = Check(TabSekcje, "CHideColumns", QStringLiteral("Ukryj nieużywane kolumny"));
    CNumbers = Combo(TabSekcje, "CNumbers", {QStringLiteral("Brak"), QStringLiteral("W ramce"), QStringLiteral("Małe"),
                                            QStringLiteral("Duże")});
    CTableHeaders = Combo(TabSekcje, "CTableHeaders", {QStringLiteral("Ramka"), QStringLiteral("Numer kolumny w ramce"),
                                                      QStringLiteral("Duży numer kolumny"), QStringLiteral("Pełny")});
    CSums = Combo(TabSekcje, "CSums", {QStringLiteral("Brak"), QStringLiteral("Na ostatniej stronie"),
                                      QStringLiteral("Na każdej stronie")});
    CSeparateSums = Check(TabSekcje, "CSeparateSums", QStringLiteral("Oddzielanie sum za pomocą linii"));
    CHideBrutto = Check(TabSekcje, "CHideBrutto", QStringLiteral("Ukryj sumę netto + VAT"));
    sections->addRow(CHideColumns);
    sections->addRow(QStringLiteral("Numery kolumn"), CNumbers);
    sections->addRow(QStringLiteral("Nagłówek tabeli na następnych stronach"), CTableHeaders);
    sections->addRow(QStringLiteral("Sumowanie wartości"), CSums);
    sections->addRow(CSeparateSums);
    sections->addRow(CHideBrutto);

    auto* pageBox = new QFormLayout(TabStrona);
    COptimizeHeader = Check(TabStrona, "COptimizeHeader", QStringLiteral("Optymalizuj wysokość nagłówka"));
    rgSzerokosciKolumn = Combo(TabStrona, "rgSzerokosciKolumn",
                               {QStringLiteral("Ustawione indywidualnie"), QStringLiteral("Automatycznie dopasowane")});
    pageBox->addRow(COptimizeHeader);
    pageBox->addRow(QStringLiteral("Szerokości kolumn"), rgSzerokosciKolumn);

    auto* margins = new QFormLayout(TabMarginesy);
    margins->addRow(new QLabel(QStringLiteral("Marginesy wydruku wyrażone w ilości znaków"), TabMarginesy));
    ELewy = Spin(TabMarginesy, "ELewy", 0, 300);
    EGorny = Spin(TabMarginesy, "EGorny", 0, 300);
    EPrawy = Spin(TabMarginesy, "EPrawy", 0, 1000);
    EDolny = Spin(TabMarginesy, "EDolny", 0, 1000);
    margins->addRow(QStringLiteral("Lewy"), ELewy);
    margins->addRow(QStringLiteral("Górny"), EGorny);
    margins->addRow(QStringLiteral("Prawy"), EPrawy);
    margins->addRow(QStringLiteral("Dolny"), EDolny);

    auto* widths = new QVBoxLayout(tbWydrukOszczedny);
    widths->addWidget(new QLabel(QStringLiteral("Szerokość 0 oznacza dopasowanie kolumny do jej tekstu. Szerokości "
                                                "należą do bieżącego użytkownika i drukarki wskazanej w polu "
                                                "\"Drukarka\"."),
                                 tbWydrukOszczedny));
    GridKolumny = new QTableWidget(0, 2, tbWydrukOszczedny);
    GridKolumny->setObjectName(QStringLiteral("GridKolumny"));
    GridKolumny->setHorizontalHeaderLabels({QStringLiteral("Kolumna"), QStringLiteral("Szerokość")});
    GridKolumny->horizontalHeader()->setStretchLastSection(true);
    widths->addWidget(GridKolumny);

    auto* options = new QVBoxLayout(tbOpcjeSumowaniaNaKoncu);
    cbPodsumowaniaNaKoncu = Check(tbOpcjeSumowaniaNaKoncu, "cbPodsumowaniaNaKoncu",
                                  QStringLiteral("Zamieść podsumowanie kwot tylko na  ostatniej stronie raportu"));
    cbWylaczWyszarzaniaWydruku = Check(tbOpcjeSumowaniaNaKoncu, "cbWylaczWyszarzaniaWydruku",
                                       QStringLiteral("Włącz wyszarzenia na wydruku (jeśli dostępne)"));
    xlExtraInfos = new QLabel(tbOpcjeSumowaniaNaKoncu);
    xlExtraInfos->setObjectName(QStringLiteral("xlExtraInfos"));
    xlExtraInfos->setWordWrap(true);
    xlExtraInfos->hide();
    options->addWidget(cbPodsumowaniaNaKoncu);
    options->addWidget(cbWylaczWyszarzaniaWydruku);
    options->addWidget(xlExtraInfos, 1);

    buildLedgerPages();

    CTypDrukarki->setCurrentIndex(2);
    CPaperSize->setCurrentIndex(1);
    CHorDensity->setCurrentIndex(1);
    CVertDensity->setCurrentIndex(1);
    CNumbers->setCurrentIndex(3);
    CTableHeaders->setCurrentIndex(3);
    CSums->setCurrentIndex(2);
}

namespace {

// The ten points of the ledger row help.
const char* const LedgerRowHelp =
    "1. Wysokość wiersza wydruku księgi można dopasować, ponieważ sterowniki drukarek różnią się sposobem "
    "drukowania.\n"
    "2. Opcja jest przeznaczona wyłącznie dla wydruku księgi i tylko jako ostateczność, gdy wydruk z wartościami "
    "domyślnymi jest nieczytelny.\n"
    "3. Ustawia się wysokości poziomych sekcji wiersza oraz położenie linii między nimi, w pikselach liczonych od "
    "góry wiersza.\n"
    "4. Wysokości sekcji nie muszą sumować się do wysokości wiersza.\n"
    "5. Raport rozkłada pola równomiernie na wysokości wiersza.\n"
    "6. Położenie linii najlepiej dobrać metodą prób.\n"
    "7. Ustawione wartości należą do bieżącego użytkownika.\n"
    "8. Położenie linii równe 0 oznacza, że linia nie jest drukowana.\n"
    "9. Przycisk \"Przywróć domyślne wartości rozmiarów\" przywraca wartości odpowiednie dla większości drukarek.\n"
    "10. Efekt zmian widać tylko na podglądzie wydruku księgi.";

// The fields of the two ledger rows, with the captions the printout uses.
struct LedgerField
{
    const char* caption;
    const char* height;
    const char* position; // the 2026 row only
};

} // namespace

void TFDrukowanie::buildLedgerPages()
{
    const QStringList sortOrders{QStringLiteral("numeru w księdze"), QStringLiteral("daty zapisu")};
    const QString lineHint = QStringLiteral("Położenie linii w pikselach od góry wiersza; 0 – linia nie jest drukowana.");
    auto spinOf = [](QWidget* page, const char* name) {
        QSpinBox* spin = nullptr;
        for (int layout = 0; layout < 3 && !spin; ++layout)
            for (const RowSegment& segment : RowSegments(layout))
                if (qstrcmp(segment.name, name) == 0) {
                    spin = Spin(page, segment.name, 0, segment.maximum);
                    spin->setValue(segment.defaultValue);
                    spin->setSuffix(QStringLiteral(" px"));
                    break;
                }
        return spin;
    };
    // The bottom of a page: sort order, restore button and the information button.
    auto finishPage = [this, &sortOrders](QWidget* page, QGridLayout* grid, int row, const QList<int>& layouts,
                                          const char* sortName, const char* infoName) {
        QComboBox* sort = Combo(page, sortName, sortOrders);
        grid->addWidget(new QLabel(QStringLiteral("Sortowanie według"), page), row, 0);
        grid->addWidget(sort, row, 1, 1, 2);
        auto* buttons = new QHBoxLayout;
        auto* restore = new QPushButton(QStringLiteral("Przywróć domyślne wartości rozmiarów"), page);
        restore->setObjectName(QString::fromLatin1(sortName) + QStringLiteral("_Przywroc"));
        auto* info = new QToolButton(page);
        info->setObjectName(QString::fromLatin1(infoName));
        info->setToolTip(QStringLiteral("Informacja o używaniu dopasowania wiersza wydruku księgi"));
        info->setText(QStringLiteral("?"));
        if (DataM && DataM->GridGlyphs.size() > 2) info->setIcon(QIcon(DataM->GridGlyphs.at(2)));
        buttons->addWidget(restore);
        buttons->addWidget(info);
        buttons->addStretch(1);
        grid->addLayout(buttons, row + 1, 0, 1, 3);
        grid->setRowStretch(row + 2, 1);
        connect(restore, &QPushButton::clicked, this, [this, layouts] {
            for (int l : layouts) RestoreRowDefaults(l);
        });
        connect(info, &QToolButton::clicked, this, [this] { RunHandler([] { ShowLedgerRowHelp(); }); });
        return sort;
    };

    // The row used until 2025: three field heights, two lines, the row's height.
    {
        QWidget* page = tbWysokoscPolKsiegi;
        auto* grid = new QGridLayout(page);
        grid->addWidget(new QLabel(QStringLiteral("Pole"), page), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Wysokość"), page), 0, 1);
        const LedgerField fields[] = {{"Numer dokumentu", "h1", nullptr},
                                      {"Pełna nazwa kontrahenta", "h2", nullptr},
                                      {"Adres kontrahenta", "h3", nullptr}};
        int row = 1;
        for (const LedgerField& f : fields) {
            grid->addWidget(new QLabel(QString::fromUtf8(f.caption), page), row, 0);
            grid->addWidget(spinOf(page, f.height), row++, 1);
        }
        const std::pair<const char*, const char*> lines[] = {{"Pierwsza linia", "TL1"}, {"Druga linia", "TL2"}};
        for (const auto& [caption, name] : lines) {
            auto* label = new QLabel(QString::fromUtf8(caption), page);
            label->setToolTip(lineHint);
            grid->addWidget(label, row, 0);
            grid->addWidget(spinOf(page, name), row++, 1);
        }
        grid->addWidget(new QLabel(QStringLiteral("Wysokość wiersza"), page), row, 0);
        grid->addWidget(spinOf(page, "H"), row++, 1);
        cbSortowanie = finishPage(page, grid, row, {0}, "cbSortowanie", "BInformacjaKsiega");
    }

    // The row in force from 2026: five fields with heights and positions, four lines between them.
    {
        QWidget* page = tbWysokoscPolKsiegi_26;
        auto* grid = new QGridLayout(page);
        lbNrWKsiedze_26 = new QLabel(QStringLiteral("Nr w\nksiędze"), page);
        lbNrWKsiedze_26->setObjectName(QStringLiteral("lbNrWKsiedze_26"));
        grid->addWidget(lbNrWKsiedze_26, 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Wysokość"), page), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Położenie"), page), 0, 2);
        const LedgerField fields[] = {{"Nr KSeF", "H3_26", "P3_26"},
                                      {"Numer dowodu księgowego", "H4_26", "P4_26"},
                                      {"Identyfikator podatkowy", "H5_26", "P5_26"},
                                      {"Imię i nazwisko (nazwa firmy)", "H6_26", "P6_26"},
                                      {"Adres kontrahenta", "H7_26", "P7_26"}};
        int row = 1;
        for (const LedgerField& f : fields) {
            grid->addWidget(new QLabel(QString::fromUtf8(f.caption), page), row, 0);
            grid->addWidget(spinOf(page, f.height), row, 1);
            grid->addWidget(spinOf(page, f.position), row++, 2);
        }
        const char* const lineNames[] = {"L34_26", "L45_26", "L56_26", "L67_26"};
        for (int i = 0; i < 4; ++i) {
            auto* label = new QLabel(QStringLiteral("Linia między \u201E%1\u201D i \u201E%2\u201D")
                                         .arg(QString::fromUtf8(fields[i].caption), QString::fromUtf8(fields[i + 1].caption)),
                                     page);
            label->setToolTip(lineHint);
            grid->addWidget(label, row, 0);
            grid->addWidget(spinOf(page, lineNames[i]), row++, 2);
        }
        grid->addWidget(new QLabel(QStringLiteral("Wysokość wiersza"), page), row, 0);
        grid->addWidget(spinOf(page, "H_26"), row++, 1);
        cbSortowanie_26 = finishPage(page, grid, row, {1, 2}, "cbSortowanie_26", "BInformacjaKsiega_26");
    }
}

void TFDrukowanie::ShowLedgerRowHelp()
{
    TaskMessageBox(MB_ICONINFORMATION, QString::fromUtf8(LedgerRowHelp),
                   QStringLiteral("Używanie opcji regulacji wysokości wiersza wydruku księgi"));
}

QList<QSpinBox*> TFDrukowanie::rowControls(int layout) const
{
    QList<QSpinBox*> controls;
    for (const RowSegment& segment : RowSegments(layout))
        controls.append(findChild<QSpinBox*>(QString::fromLatin1(segment.name)));
    return controls;
}

QString TFDrukowanie::BuildRowText(int layout)
{
    QString text;
    for (QSpinBox* spin : rowControls(layout)) text += QStringLiteral("%1").arg(spin->value(), 3, 10, QLatin1Char('0'));
    m_lastRowText[layout] = text;
    return text;
}

void TFDrukowanie::ApplyRowText(int layout, const QString& text)
{
    if (text == m_lastRowText[layout]) return;
    m_lastRowText[layout] = text;
    const QList<RowSegment>& segments = RowSegments(layout);
    if (text.size() != segments.size() * 3) return;
    const QList<QSpinBox*> controls = rowControls(layout);
    for (int i = 0; i < segments.size(); ++i) {
        bool ok = false;
        const int value = text.mid(i * 3, 3).toInt(&ok);
        controls.at(i)->setValue(ok ? value : segments.at(i).fallback);
    }
}

void TFDrukowanie::RestoreRowDefaults(int layout)
{
    const QList<RowSegment>& segments = RowSegments(layout);
    const QList<QSpinBox*> controls = rowControls(layout);
    for (int i = 0; i < segments.size(); ++i) controls.at(i)->setValue(segments.at(i).defaultValue);
}

bool TFDrukowanie::HasUsablePrinter()
{
    return Printer().Usable();
}

QString TFDrukowanie::CurrentPrinterName()
{
    return Printer().CurrentName();
}

QString TFDrukowanie::DescribePrinters()
{
    const TPrinter& printer = Printer();
    if (printer.Printers.isEmpty()) return QStringLiteral("Lista drukarek jest pusta!");
    QString text = QStringLiteral("Lista dostępnych drukarek:\n");
    for (int i = 0; i < printer.Printers.size(); ++i)
        text += QString::number(i + 1) + QStringLiteral(". ") + printer.Printers.at(i) +
                (i == printer.PrinterIndex ? QStringLiteral(" <- aktualnie wybrana") : QString()) + QLatin1Char('\n');
    if (!printer.Usable()) text += QStringLiteral("Nie wybrano drukarki!");
    return text;
}

void TFDrukowanie::SetReportMode(int mode)
{
    const bool shown = mode != 0;
    PageControl->setHidden(!shown);
    GRodzaj->setHidden(!shown);
    if (mode == 1) CStandardowy->setEnabled(true);
    if (mode == 2) {
        CElastyczny->setEnabled(true);
        CElastyczny->setChecked(true);
        CStandardowy->setEnabled(false);
    }
}

void TFDrukowanie::ApplyReportOptions(const ReportRecord& record)
{
    cbPodsumowaniaNaKoncu->setEnabled(record.value(RecordSlot::SumsOnLastPage).toBool());
    cbWylaczWyszarzaniaWydruku->setEnabled(record.value(RecordSlot::GreyParts).toBool());
    CStandardowy->setEnabled(!record.value(RecordSlot::NoStandardLayout).toBool());
    CElastyczny->setEnabled(!record.value(RecordSlot::NoFlexibleLayout).toBool());
    if (CStandardowy->isEnabled())
        CStandardowy->setChecked(true);
    else
        CElastyczny->setChecked(true);
    ReportPeriod = PeriodOfRecord(ReportName, record);
    Ledger2026Layout = false;
    if (ReportName == QLatin1String("Ksiega")) {
        Ledger2026Layout = ReportPeriod.isValid() && ReportPeriod >= QDate(2026, 1, 1);
    } else {
        setPageShown(tbWysokoscPolKsiegi, false);
        setPageShown(tbWysokoscPolKsiegi_26, false);
    }
}

bool TFDrukowanie::IsFlexibleLayout() const
{
    return !GRodzaj->isHidden() && CElastyczny->isChecked();
}

QString TFDrukowanie::iniPath() const
{
    const QString folder = Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() : QString();
    return folder + QStringLiteral("/Konfiguracje.ini");
}

void TFDrukowanie::readSettings(TIniFile& ini)
{
    const QString& s = ReportName;
    auto combo = [&](QComboBox* c, int def) { c->setCurrentIndex(qBound(0, ini.ReadInteger(s, c->objectName(), def), c->count() - 1)); };
    auto check = [&](QCheckBox* c, bool def) { c->setChecked(ini.ReadBool(s, c->objectName(), def)); };
    auto spin = [&](QSpinBox* c) { c->setValue(ini.ReadInteger(s, c->objectName(), 0)); };
    combo(CTypDrukarki, 2);
    combo(CPaperSize, 1);
    combo(CPolish, 0);
    combo(CHorDensity, 1);
    combo(CVertDensity, 1);
    check(CMakePages, false);
    check(CApply, false);
    check(CHideColumns, true);
    combo(CNumbers, 3);
    combo(CTableHeaders, 3);
    combo(CSums, 2);
    check(CSeparateSums, false);
    for (QSpinBox* margin : {ELewy, EGorny, EPrawy, EDolny}) spin(margin);
    check(COptimizeHeader, true);
    check(CHideBrutto, true);
    combo(rgSzerokosciKolumn, 0);
    CPDF->setChecked(ini.ReadBool(s, QStringLiteral("CPDF"), true));
    CTXT->setChecked(!CPDF->isChecked());
    if (CStandardowy->isEnabled()) {
        const bool flexible = ini.ReadBool(s, QStringLiteral("GRodzaj"), false);
        CElastyczny->setChecked(flexible);
        CStandardowy->setChecked(!flexible);
    }
    check(cbPodsumowaniaNaKoncu, true);
    check(cbWylaczWyszarzaniaWydruku, true);
    for (int layout = 0; layout < 3; ++layout)
        ApplyRowText(layout, ini.ReadString(s, QString::fromLatin1(RowKeys[layout]), QStringLiteral("0")));
}

void TFDrukowanie::writeSettings(TIniFile& ini)
{
    const QString& s = ReportName;
    if (IsFlexibleLayout()) {
        for (QComboBox* c : {CTypDrukarki, CPaperSize, CPolish, CHorDensity, CVertDensity})
            ini.WriteInteger(s, c->objectName(), c->currentIndex());
        for (QCheckBox* c : {CMakePages, CApply, CHideColumns, CHideBrutto}) ini.WriteBool(s, c->objectName(), c->isChecked());
        for (QComboBox* c : {CNumbers, CTableHeaders, CSums}) ini.WriteInteger(s, c->objectName(), c->currentIndex());
        for (QCheckBox* c : {CSeparateSums, COptimizeHeader}) ini.WriteBool(s, c->objectName(), c->isChecked());
        for (QSpinBox* c : {ELewy, EPrawy, EGorny, EDolny}) ini.WriteInteger(s, c->objectName(), c->value());
        ini.WriteInteger(s, rgSzerokosciKolumn->objectName(), rgSzerokosciKolumn->currentIndex());
    }
    ini.WriteBool(s, QStringLiteral("GRodzaj"), CElastyczny->isChecked());
    ini.WriteBool(s, cbPodsumowaniaNaKoncu->objectName(), cbPodsumowaniaNaKoncu->isChecked());
    ini.WriteBool(s, cbWylaczWyszarzaniaWydruku->objectName(), cbWylaczWyszarzaniaWydruku->isChecked());
    if (pageShown(tbWysokoscPolKsiegi)) ini.WriteString(s, QString::fromLatin1(RowKeys[0]), BuildRowText(0));
    if (pageShown(tbWysokoscPolKsiegi_26)) {
        ini.WriteString(s, QString::fromLatin1(RowKeys[1]), BuildRowText(1));
        ini.WriteString(s, QString::fromLatin1(RowKeys[2]), BuildRowText(2));
    }
}

bool TFDrukowanie::pageShown(QWidget* page) const
{
    return !PageControl->isHidden() && PageControl->isTabVisible(PageControl->indexOf(page));
}

void TFDrukowanie::setPageShown(QWidget* page, bool shown)
{
    PageControl->setTabVisible(PageControl->indexOf(page), shown);
}

void TFDrukowanie::showPagesByMask(int mask)
{
    for (int i = 0; i < PageControl->count(); ++i) {
        bool shown = (PageMasks[i] & mask) != 0;
        if (PageControl->widget(i) == tbWydrukOszczedny) shown = shown && m_hasColumnRows;
        PageControl->setTabVisible(i, shown);
    }
}

void TFDrukowanie::DoShow()
{
    TFFormatka::DoShow();
    Log(QStringLiteral("Wybór parametrów wydruku ") + ReportName + QLatin1Char('\n') + DescribePrinters());
    OwnsTransaction = false;
    SendByMailValue = false;
    EDrukarka->setText(CurrentPrinterName());
    const bool register_ = ReportName.toUpper().startsWith(QLatin1String("REJESTR"));
    CHideColumns->setVisible(register_);
    CHideBrutto->setVisible(register_);
    if (!PageControl->isHidden()) {
        TIniFile ini(iniPath());
        readSettings(ini);
        SaveFileName = offeredExportName(ReportName, ReportPeriod);
        CWszystkie->setChecked(true);
        CStronyClick(false);
    } else {
        CStandardowy->setChecked(true);
    }
    CRodzajClick();
}

void TFDrukowanie::DoHide()
{
    Log(QStringLiteral("Zamknięcie parametrów wydruku"));
    EOdExit();
    // Nothing was held open while the dialog waited; widths and settings are stored only on OK.
    if (ModalResult() == mrOk && !GRodzaj->isHidden())
        RunHandler([this] {
            saveColumnWidths();
            TIniFile ini(iniPath());
            writeSettings(ini);
        });
    GridKolumny->setRowCount(0);
    m_columnIds.clear();
    m_loadedWidths.clear();
    TFFormatka::DoHide();
}

void TFDrukowanie::FormClose(TCloseAction& action)
{
    TFFormatka::FormClose(action);
    ShowExtraInfo(QString());
}

void TFDrukowanie::CRodzajClick()
{
    if (CStandardowy->isChecked()) {
        int mask = 2;
        if (ReportName == QLatin1String("Ksiega")) mask = Ledger2026Layout ? 10 : 6;
        showPagesByMask(mask);
        EKopie->setEnabled(true);
    } else {
        EKopie->setValue(1);
        EKopie->setEnabled(false);
        LoadColumnWidths();
        showPagesByMask(1);
        PageControl->setCurrentWidget(TabWydruk);
    }
    const bool flexible = CElastyczny->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(CTypDrukarki), static_cast<QWidget*>(CPaperSize),
                       static_cast<QWidget*>(CPolish), static_cast<QWidget*>(CHorDensity),
                       static_cast<QWidget*>(CVertDensity), static_cast<QWidget*>(CApply)})
        w->setEnabled(flexible);
}

void TFDrukowanie::CStronyClick(bool byClick)
{
    if (CWszystkie->isChecked() || CWybrana->isChecked()) {
        EOd->setValue(0);
        EDo->setValue(0);
        EOd->setEnabled(false);
        EDo->setEnabled(false);
        if (CWszystkie->isChecked()) EStrona->clear();
        EStrona->setEnabled(CWybrana->isChecked());
        if (byClick && CWybrana->isChecked()) EStrona->setFocus();
    } else {
        EOd->setEnabled(true);
        EDo->setEnabled(true);
        EStrona->clear();
        EStrona->setEnabled(false);
        if (byClick) EOd->setFocus();
    }
}

void TFDrukowanie::EOdExit()
{
    if (EOd->value() > EDo->value()) EDo->setValue(EOd->value());
}

void TFDrukowanie::LoadColumnWidths()
{
    GridKolumny->setRowCount(0);
    m_columnIds.clear();
    m_loadedWidths.clear();
    m_hasColumnRows = false;
    if (!DataM || !DataM->EditConnection) return;
    // Read into the grid only: no transaction stays open while the user decides.
    dormo::db::Recordset rows;
    if (!RunHandler([&] {
            // The user's rows of this report and printer, as the report's procedure gives them
            // (user, report and printer bound, whatever their names hold).
            rows = DataM->EditConnection->ExecProc(QStringLiteral("KP_WYBIERZ_KOLUMNY_RAPORTU"),
                                                   {TAktualnyUzytkownik::ID, ReportName, EDrukarka->text()});
        }))
        return;
    if (rows) {
        const int id = rows->ColumnIndex(QStringLiteral("ID"));
        const int acronym = rows->ColumnIndex(QStringLiteral("AkronimKolumny"));
        const int columnName = rows->ColumnIndex(QStringLiteral("NazwaKolumny"));
        const int width = rows->ColumnIndex(QStringLiteral("Szerokosc"));
        for (; !rows->AtEnd(); rows->Next()) {
            const int row = GridKolumny->rowCount();
            GridKolumny->insertRow(row);
            // "Kolumna" shows the column's acronym; a row a report added without one shows its name.
            const QString caption =
                rows->Value(acronym).toString().isEmpty() ? rows->Value(columnName).toString() : rows->Value(acronym).toString();
            auto* name = new QTableWidgetItem(caption);
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            GridKolumny->setItem(row, 0, name);
            GridKolumny->setItem(row, 1, new QTableWidgetItem(QString::number(rows->Value(width).toInt())));
            m_columnIds.append(rows->Value(id).toLongLong());
            m_loadedWidths.append(rows->Value(width).toInt());
        }
    }
    m_hasColumnRows = !m_columnIds.isEmpty();
    setPageShown(tbWydrukOszczedny, m_hasColumnRows && CElastyczny->isChecked());
}

void TFDrukowanie::saveColumnWidths()
{
    if (m_columnIds.isEmpty() || !DataM || !DataM->EditConnection) return;
    TADOConnection& connection = *DataM->EditConnection;
    OwnsTransaction = !connection.InTransaction();
    if (OwnsTransaction) connection.BeginTrans();
    try {
        for (int row = 0; row < m_columnIds.size(); ++row) {
            const int width = qBound(0, GridKolumny->item(row, 1) ? GridKolumny->item(row, 1)->text().toInt() : 0, 5000);
            if (width == m_loadedWidths.at(row)) continue;
            connection.Exec(QStringLiteral("update KP_DRUK_OSZCZEDNY set Szerokosc = :width where ID = :id"),
                            {{QStringLiteral("width"), width}, {QStringLiteral("id"), m_columnIds.at(row)}});
        }
        if (OwnsTransaction) connection.CommitTrans();
    } catch (...) {
        if (OwnsTransaction) connection.RollbackTrans();
        OwnsTransaction = false;
        throw;
    }
    OwnsTransaction = false;
}

void TFDrukowanie::BOKClick()
{
    Log(QStringLiteral("Start wydruku na ") + EDrukarka->text());
    if (!HasUsablePrinter()) throw Exception(QStringLiteral("Proszę wybrać drukarkę!"));
    PrintToPrinterValue = true;
    OutputKindValue = OutputPrinter;
    Printer().Copies = EKopie->value();
}

void TFDrukowanie::BPodgladClick()
{
    Log(QStringLiteral("Start podglądu wydruku"));
    if (!HasUsablePrinter()) throw Exception(QStringLiteral("Proszę wybrać drukarkę!"));
    OutputKindValue = OutputPreview;
    PrintToPrinterValue = false;
    Printer().Copies = EKopie->value();
}

void TFDrukowanie::BEmailClick()
{
    Log(QStringLiteral("Start wydruku do e-mail"));
    SendByMailValue = true;
    OutputKindValue = CElastyczny->isChecked() && CTXT->isChecked() ? OutputText : OutputPdf;
}

void TFDrukowanie::BDoPlikuClick()
{
    Log(QStringLiteral("Wybór wydruku do pliku"));
    const bool pdf = CStandardowy->isChecked() || CPDF->isChecked();
    const QString folder = Ctx ? Ctx->Folders().GetDokumentowUzytkownika() : QString();
    QString name = UiService::Current().SaveFileName(
        QStringLiteral("Wybierz nazwę pliku do zapisu"), folder + QLatin1Char('/') + SaveFileName,
        pdf ? QStringLiteral("Pliki PDF (*.pdf)") : QStringLiteral("Pliki Tekstowe (*.txt)"));
    if (name.isEmpty()) {
        Log(QStringLiteral("Rezygnacja z wydruku do pliku"));
        SetModalResult(mrNone);
        return;
    }
    if (QFileInfo(name).suffix().isEmpty()) name += pdf ? QStringLiteral(".pdf") : QStringLiteral(".txt");
    SaveFileName = name;
    Log(QStringLiteral("Start wydruku do pliku ") + name);
    SendByMailValue = false;
    OutputKindValue = CElastyczny->isChecked() && CTXT->isChecked() ? OutputText : OutputPdf;
}

void TFDrukowanie::BWybierzDrukarkeClick()
{
    Log(QStringLiteral("Wybór drukarki z listy\n") + DescribePrinters());
    Printer().Copies = EKopie->value();
    QPrinter printer(QPrinter::HighResolution);
    if (HasUsablePrinter()) printer.setPrinterName(CurrentPrinterName());
    printer.setCopyCount(EKopie->value());
    QPrintDialog dialog(&printer, this);
    if (UiService::Current().RunModal(dialog) != QDialog::Accepted) {
        Log(QStringLiteral("Rezygnacja z wyboru drukarki"));
        return;
    }
    Printer().Select(printer.printerName());
    EDrukarka->setText(CurrentPrinterName());
    if (EKopie->isEnabled()) EKopie->setValue(qBound(1, printer.copyCount(), 1000));
    Log(QStringLiteral("Wybrana drukarkę ") + CurrentPrinterName());
    if (CElastyczny->isChecked()) LoadColumnWidths();
}

PrintParameters TFDrukowanie::GetPrintParameters()
{
    PrintParameters p(ReportSlotCount);
    QString file;
    if (SendByMailValue) {
        ExportFileName = NewPrivateTempFile(QStringLiteral("eksport"), ExtensionOf(OutputKindValue));
        file = ExportFileName;
    } else if (OutputKindValue == OutputText || OutputKindValue == OutputPdf) {
        file = SaveFileName;
    }
    p[PrintSlot::PrinterType] = CTypDrukarki->currentIndex();
    p[PrintSlot::PaperSize] = CPaperSize->currentIndex();
    p[PrintSlot::Polish] = CPolish->currentIndex();
    p[PrintSlot::HorDensity] = CHorDensity->currentIndex();
    p[PrintSlot::VertDensity] = CVertDensity->currentIndex();
    p[PrintSlot::MakePages] = CMakePages->isChecked();
    p[PrintSlot::Apply] = CApply->isChecked();
    p[PrintSlot::HideColumns] = CHideColumns->isChecked();
    p[PrintSlot::Numbers] = CNumbers->currentIndex();
    p[PrintSlot::TableHeaders] = CTableHeaders->currentIndex();
    p[PrintSlot::Sums] = CSums->currentIndex();
    p[PrintSlot::SeparateSums] = CSeparateSums->isChecked();
    p[PrintSlot::OutputKind] = OutputKindValue;
    p[PrintSlot::FileName] = file;
    p[PrintSlot::ReportName] = ReportName;
    p[PrintSlot::MarginLeft] = ELewy->value();
    p[PrintSlot::MarginTop] = EGorny->value();
    p[PrintSlot::MarginRight] = EPrawy->value();
    p[PrintSlot::MarginBottom] = EDolny->value();
    p[PrintSlot::FirstPage] = COd->isChecked() ? EOd->value() : 0;
    p[PrintSlot::LastPage] = COd->isChecked() ? EDo->value() : 0;
    p[PrintSlot::SinglePage] = CWybrana->isChecked() ? EStrona->text() : QString();
    p[PrintSlot::OptimizeHeader] = COptimizeHeader->isChecked();
    p[PrintSlot::HideBrutto] = CHideBrutto->isChecked();
    p[PrintSlot::ColumnWidths] = rgSzerokosciKolumn->currentIndex();
    return p;
}

void TFDrukowanie::StoreOptions(ReportRecord& record)
{
    record.resize(qMax<qsizetype>(record.size(), ReportSlotCount));
    if (cbPodsumowaniaNaKoncu->isEnabled()) record[RecordSlot::SumsOnLastPage] = cbPodsumowaniaNaKoncu->isChecked();
    if (cbWylaczWyszarzaniaWydruku->isEnabled()) record[RecordSlot::GreyParts] = cbWylaczWyszarzaniaWydruku->isChecked();
    if (pageShown(tbWysokoscPolKsiegi)) {
        record[RecordSlot::LedgerRow] = BuildRowText(0);
        record[RecordSlot::LedgerSort] = cbSortowanie->currentIndex();
    } else if (pageShown(tbWysokoscPolKsiegi_26)) {
        record[RecordSlot::Ledger26Heights] = BuildRowText(1);
        record[RecordSlot::Ledger26Positions] = BuildRowText(2);
        record[RecordSlot::Ledger26Sort] = cbSortowanie_26->currentIndex();
    }
}

void TFDrukowanie::ShowReportResult(const QString& text)
{
    switch (OutputKindValue) {
    case OutputPreview: {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            MsgBoxAlert(QStringLiteral("Pusty raport"));
            return;
        }
        if (trimmed == QLatin1String("DontShowReport")) return;
        TFWyniki& results = ResultsWindow();
        results.Panel1->hide();
        results.Memo->clear();
        results.setWindowTitle(QStringLiteral("Raport"));
        QString shown = text;
        shown.replace(QChar(0x0144), QLatin1Char('n')).replace(QChar(0x0143), QLatin1Char('N'));
        QTextCursor cursor(results.Memo->document());
        QTextCharFormat format;
        format.setFontWeight(QFont::Normal);
        format.setForeground(results.palette().color(QPalette::WindowText));
        cursor.insertText(shown, format);
        results.ShowResults();
        results.Memo->clear();
        results.Panel1->show();
        return;
    }
    case OutputText:
    case OutputPdf: {
        if (SendByMailValue) {
            if (!DataM) throw Exception(QStringLiteral("Moduł danych nie jest dostępny."));
            DataM->SendMailWithAttachments(TAktualnaFirma::EMail, ReportName, QString(), ExportFileName,
                                           ReportName + ExtensionOf(OutputKindValue));
            return;
        }
        const QFileInfo written(SaveFileName);
        if (!written.exists() || written.size() == 0) {
            MsgBoxStop(QStringLiteral("Nie zapisano pliku : \n") + SaveFileName);
            return;
        }
        MsgBox(QStringLiteral("Dokonano zapisu do pliku : \n") + SaveFileName, QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    default: return;
    }
}

void TFDrukowanie::ShowExtraInfo(const QString& text)
{
    if (text.isEmpty()) {
        xlExtraInfos->clear();
        xlExtraInfos->hide();
        return;
    }
    xlExtraInfos->setText(MarkupToRichText(BuildXamlScrollPage(BuildXamlMessage(text, 7, 0, 0), QStringLiteral("Auto"),
                                                               QStringLiteral("Auto"))));
    xlExtraInfos->show();
}

TFDrukowanie& PrintDialog()
{
    if (!FDrukowanie) FDrukowanie = new TFDrukowanie();
    return *FDrukowanie;
}

void RegisterPrintDialog()
{
    SetReportDialogMaker([] { return static_cast<TReportDialogHooks*>(&PrintDialog()); });
}

#include "moc_Drukowanie.cpp"
