#include "dormo/framework/Wyniki.h"

#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "platform/base/ControlColours.h"
#include "platform/vcl/IniFile.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MapiMail.h"
#include "dormo/core/Startup.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/RichText.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/reports/Printer.h"
#include "platform/vcl/Exception.h"

QPointer<TFWyniki> FWyniki;

namespace {

const QString Section = QStringLiteral("FWyniki");
const QString DefaultFont = QStringLiteral("Courier New");
constexpr int DefaultSize = 8;

QString CurrentSettingsFile()
{
    return DataM && DataM->Ini() ? DataM->Ini()->FileName() : QString();
}

QString ReadSetting(const QString& key, const QString& fallback)
{
    return DataM ? DataM->ReadIni(Section, key, fallback) : fallback;
}

QLabel* ShortcutLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    TWFShortcutLabel::Apply(label);
    return label;
}

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                        file.errorString());
}

// Prints the text into the page less a left margin of 1000 and a top margin of 500 twips.
void PrintRichEdit(const QTextEdit& memo, const QString& title, QPrinter& printer)
{
    constexpr double mmPerTwip = 25.4 / 1440.0;
    printer.setDocName(title);
    printer.setPageMargins(QMarginsF(1000 * mmPerTwip, 500 * mmPerTwip, 0, 0), QPageLayout::Millimeter);
    std::unique_ptr<QTextDocument> document(memo.document()->clone());
    document->print(&printer);
}

} // namespace

TFWyniki::TFWyniki(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FWyniki"));
    setWindowTitle(QStringLiteral("Wyniki"));
    auto* layout = new QVBoxLayout(this);

    FFonts = new QWidget(this);
    FFonts->setObjectName(QStringLiteral("FFonts"));
    auto* bar = new QHBoxLayout(FFonts);
    bar->setContentsMargins(0, 0, 0, 0);
    FontBox = new QFontComboBox(FFonts);
    FontBox->setObjectName(QStringLiteral("FontBox"));
    HeightSpin = new QSpinBox(FFonts);
    HeightSpin->setObjectName(QStringLiteral("HeightSpin"));
    HeightSpin->setRange(5, 40);
    HeightSpin->setValue(DefaultSize);
    HeightSpin->setToolTip(QStringLiteral("Wielkość czcionki"));
    auto styleButton = [this](const QString& caption, const QString& name) {
        auto* button = new QToolButton(FFonts);
        button->setObjectName(name);
        button->setText(caption);
        button->setCheckable(true);
        connect(button, &QToolButton::toggled, this, [this] { AttChange(false); });
        return button;
    };
    BBold = styleButton(QStringLiteral("B"), QStringLiteral("BBold"));
    BItalic = styleButton(QStringLiteral("I"), QStringLiteral("BItalic"));
    BUnderline = styleButton(QStringLiteral("U"), QStringLiteral("BUnderline"));
    bar->addWidget(FontBox, 1);
    bar->addWidget(HeightSpin);
    bar->addWidget(BBold);
    bar->addWidget(BItalic);
    bar->addWidget(BUnderline);
    layout->addWidget(FFonts);

    Memo = new QTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setStyleSheet(QStringLiteral("background: white;"));
    layout->addWidget(Memo, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(Panel1);
    auto button = [this, buttons](const QString& caption, const QString& name, QLabel*& label, const QString& key) {
        auto* b = new QPushButton(caption, Panel1);
        b->setObjectName(name);
        label = ShortcutLabel(key, Panel1);
        label->setObjectName(QStringLiteral("WFL") + name.mid(1));
        buttons->addWidget(label);
        buttons->addWidget(b);
        return b;
    };
    BWyslij = button(QStringLiteral("Wyślij"), QStringLiteral("BWyslij"), WFLWyslij, QStringLiteral("Ctrl+M"));
    BZapisz = button(QStringLiteral("Zapisz"), QStringLiteral("BZapisz"), WFLZapisz, QStringLiteral("Ctrl+P"));
    BDrukuj = button(QStringLiteral("Drukuj"), QStringLiteral("BDrukuj"), WFLDrukuj, QStringLiteral("F3"));
    buttons->addStretch(1);
    BZamknij = button(QStringLiteral("Zamknij"), QStringLiteral("BZamknij"), WFLZamknij, QStringLiteral("Esc"));
    layout->addWidget(Panel1);

    connect(BZamknij, &QPushButton::clicked, this, [this] { done(1); });
    connect(BDrukuj, &QPushButton::clicked, this, &TFWyniki::BDrukujClick);
    connect(BZapisz, &QPushButton::clicked, this, &TFWyniki::BSaveClick);
    connect(BWyslij, &QPushButton::clicked, this, &TFWyniki::BSendClick);
    new QShortcut(QKeySequence(Qt::Key_F3), this, [this] { if (BDrukuj->isVisible()) BDrukujClick(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, [this] { if (BZapisz->isVisible()) BSaveClick(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this, [this] { if (BWyslij->isVisible()) BSendClick(); });
    connect(FontBox, &QFontComboBox::currentFontChanged, this, [this] { AttChange(true); });
    connect(HeightSpin, &QSpinBox::valueChanged, this, [this] { AttChange(false); });
    connect(Memo, &QTextEdit::cursorPositionChanged, this, &TFWyniki::MemoSelectionChange);

    m_font = QFont(DefaultFont, DefaultSize);
    FFonts->hide();
}

TFWyniki::~TFWyniki() = default;

bool TFWyniki::IsFixedPitchFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('W')) == metrics.horizontalAdvance(QLatin1Char('i'));
}

bool TFWyniki::selectFont(const QString& family)
{
    const QSignalBlocker block(FontBox);
    const QStringList families = QFontDatabase::families();
    if (!families.contains(family, Qt::CaseInsensitive)) return false;
    FontBox->setCurrentFont(QFont(family));
    return true;
}

void TFWyniki::EnsureFontSelected(const QString& wanted)
{
    // The font box always shows some family, usually the first (proportional) one, so what it
    // shows says nothing: the wanted font is looked up, and a missing one falls back to a
    // fixed-pitch font, or every statement's columns would stray.
    if (selectFont(wanted) || selectFont(DefaultFont)) return;
    if (selectFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family())) return;
    const QSignalBlocker block(FontBox);
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (IsFixedPitchFont(QFont(family))) {
            FontBox->setCurrentFont(QFont(family));
            return;
        }
    if (!families.isEmpty()) FontBox->setCurrentFont(QFont(families.first()));
}

void TFWyniki::LoadFontSettings()
{
    m_fontSettingsFile = CurrentSettingsFile();
    bool ok = false;
    const int size = ReadSetting(QStringLiteral("FRozmiar"), QString::number(HeightSpin->value())).toInt(&ok);
    {
        const QSignalBlocker block(HeightSpin);
        HeightSpin->setValue(ok ? size : DefaultSize);
    }
    EnsureFontSelected(ReadSetting(QStringLiteral("FNazwa"), DefaultFont));
    applyFont(QFont(FontBox->currentFont().family(), HeightSpin->value()));
    setSizeGripEnabled(true);
}

void TFWyniki::applyFont(const QFont& font, bool keepEmphasis)
{
    m_font = font;
    Memo->document()->setDefaultFont(font);
    QTextCursor cursor(Memo->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    if (keepEmphasis) {
        // Showing a statement keeps the bold titles and the sizes its lines were written with;
        // only the family changes, and lines of no size of their own follow the default.
        QTextCharFormat family;
        family.setFontFamilies(QStringList{font.family()});
        cursor.mergeCharFormat(family);
    } else {
        cursor.mergeCharFormat(format);
    }
    Memo->setCurrentCharFormat(format);
}

QSize TFWyniki::ResultsSize() const
{
    qsizetype longest = 0;
    int lines = 0;
    for (QTextBlock block = Memo->document()->begin(); block.isValid(); block = block.next(), ++lines)
        longest = qMax(longest, block.text().size());
    QString sample;
    for (qsizetype i = 0; i < longest; ++i) sample += i % 2 == 0 ? QLatin1Char('Y') : QLatin1Char('y');
    const QFontMetrics metrics(m_font);
    const int width = metrics.horizontalAdvance(sample) + 30;
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    Q_UNUSED(lines);
    return {qMin(width, int(screen.width() * 0.9)), int(screen.height() * 0.9)};
}

int TFWyniki::ShowResults()
{
    setSizeGripEnabled(true);
    return UiService::Current().RunModal(*this);
}

int TFWyniki::ShowResultsWithRights(const QString& sendRight, const QString& saveRight, const QString& printRight)
{
    const bool send = CheckAccess(sendRight, false, 0);
    const bool save = CheckAccess(saveRight, false, 0);
    const bool print = CheckAccess(printRight, false, 0);
    BWyslij->setVisible(send);
    WFLWyslij->setVisible(send);
    BZapisz->setVisible(save);
    WFLZapisz->setVisible(save);
    BDrukuj->setVisible(print);
    WFLDrukuj->setVisible(print);
    return ShowResults();
}

void TFWyniki::FormShow()
{
    EnsureFontSelected(ReadSetting(QStringLiteral("FNazwa"), DefaultFont));
    FFonts->show();
    applyFont(QFont(FontBox->currentFont().family(), HeightSpin->value()), true);
    const QSize size = ResultsSize();
    resize(size);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
    Memo->moveCursor(QTextCursor::Start);
}

void TFWyniki::FormHide()
{
    PrintLandscape = false;
    // The font the user chose (or was shown with) is kept, not what the bar shows for the text
    // under the cursor: a statement's 12-point title would otherwise become everyone's size.
    const QFont chosen = m_font;
    if (DataM) {
        try {
            DataM->WriteIni(Section, QStringLiteral("FNazwa"), chosen.family());
            DataM->WriteIni(Section, QStringLiteral("FRozmiar"), QString::number(chosen.pointSize()));
        } catch (const Exception& e) {
            DataM->ApplicationException(this, e);
        }
    }
    Memo->clear();
    // Emptying the text moves the bar to what stood under the cursor: it returns to the font kept.
    {
        const QSignalBlocker b0(FontBox), b1(BBold), b2(BItalic), b3(BUnderline), b4(HeightSpin);
        FontBox->setCurrentFont(chosen);
        HeightSpin->setValue(chosen.pointSize());
        BBold->setChecked(false);
        BItalic->setChecked(false);
        BUnderline->setChecked(false);
    }
    applyFont(chosen);
    FFonts->hide();
    Memo->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(BWyslij), static_cast<QWidget*>(BZapisz), static_cast<QWidget*>(BDrukuj),
                       static_cast<QWidget*>(WFLWyslij), static_cast<QWidget*>(WFLZapisz),
                       static_cast<QWidget*>(WFLDrukuj)})
        w->setVisible(true);
}

void TFWyniki::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFWyniki::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

void TFWyniki::AttChange(bool fromFontBox)
{
    if (m_updatingBar) return;
    QFont font(FontBox->currentFont().family(), HeightSpin->value());
    font.setBold(BBold->isChecked());
    font.setItalic(BItalic->isChecked());
    font.setUnderline(BUnderline->isChecked());
    if (fromFontBox && !IsFixedPitchFont(font)) {
        const bool use = MsgBoxYesNo(
            QStringLiteral("Wydruk przy użyciu tej czcionki może być nieczytelny.\nZalecane jest używanie czcionek o "
                           "stałej szerokości takich jak np. Courier lub Courier New.\nCzy mimo to użyć czcionki  ") +
            font.family() + QStringLiteral(" ?"));
        if (!use) {
            selectFont(m_font.family());
            Memo->setFocus();
            return;
        }
    }
    applyFont(font);
    Memo->setFocus();
}

void TFWyniki::MemoSelectionChange()
{
    const QTextCharFormat format = Memo->currentCharFormat();
    m_updatingBar = true;
    const QSignalBlocker b0(FontBox), b1(HeightSpin), b2(BBold), b3(BItalic), b4(BUnderline);
    if (!format.fontFamilies().toStringList().isEmpty())
        FontBox->setCurrentFont(QFont(format.fontFamilies().toStringList().first()));
    if (format.fontPointSize() > 0) HeightSpin->setValue(qRound(format.fontPointSize()));
    BBold->setChecked(format.fontWeight() >= QFont::Bold);
    BItalic->setChecked(format.fontItalic());
    BUnderline->setChecked(format.fontUnderline());
    m_updatingBar = false;
}

void TFWyniki::BDrukujClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (Printer().Usable()) printer.setPrinterName(Printer().CurrentName());
    QPrintDialog dialog(&printer, this);
    if (UiService::Current().RunModal(dialog) != QDialog::Accepted) return;
    if (PrintLandscape) printer.setPageOrientation(QPageLayout::Landscape);
    PrintRichEdit(*Memo, windowTitle(), printer);
    PrintLandscape = false;
}

void TFWyniki::BSaveClick()
{
    const QString folder = Ctx ? Ctx->Folders().GetDokumentowUzytkownika() : QString();
    QString fileName = UiService::Current().SaveFileName(QStringLiteral("Zapisz wyniki"),
                                                         folder + QLatin1Char('/') + windowTitle() + QStringLiteral(".rtf"),
                                                         QStringLiteral("Rich Text (*.rtf);;Pliki Tekstowe (*.txt)"));
    if (fileName.isEmpty()) return;
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".rtf");
    const bool rtf = fileName.size() >= 5 && fileName.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
    WriteFile(fileName, rtf ? DocumentToRtf(*Memo->document()) : Memo->toPlainText().toUtf8());
}

void TFWyniki::BSendClick()
{
    const QString file = NewPrivateTempFile(QStringLiteral("KPR_wyniki"), QStringLiteral(".rtf"));
    try {
        WriteFile(file, DocumentToRtf(*Memo->document()));
        if (!DataM) throw Exception(QStringLiteral("Moduł danych nie jest dostępny."));
        DataM->SendMailWithAttachments(TAktualnaFirma::EMail, windowTitle(), QString(), file,
                                       windowTitle() + QStringLiteral(".rtf"));
    } catch (...) {
        QFile::remove(file);
        throw;
    }
}

TFWyniki& ResultsWindow()
{
    if (!FWyniki)
        FWyniki = new TFWyniki();
    // The window is made at start-up, before anyone signed in: the saved font is the signed-in
    // user's, read again when the settings file changed.
    if (FWyniki->FontSettingsFile() != CurrentSettingsFile())
        FWyniki->LoadFontSettings();
    return *FWyniki;
}


#include "moc_Wyniki.cpp"
