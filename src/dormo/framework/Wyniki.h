#pragma once
// The results window: text results (fixed-width reports, lists of problems, calculation logs,
// the text preview of reports) that the user reads, sets the font of, prints, saves as RTF or
// plain text, or mails as an RTF attachment. One window, FWyniki, serves the whole program:
// callers empty it, set the caption, write into Memo and show it with ShowResults.

#include <QDialog>
#include <QPointer>

class QFontComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QWidget;

class TFWyniki : public QDialog
{
    Q_OBJECT
public:
    explicit TFWyniki(QWidget* owner = nullptr);
    ~TFWyniki() override;

    QTextEdit* Memo;
    QWidget* FFonts;
    QFontComboBox* FontBox;
    QSpinBox* HeightSpin;
    QToolButton* BBold;
    QToolButton* BItalic;
    QToolButton* BUnderline;
    QFrame* Panel1;
    QPushButton* BZamknij;
    QPushButton* BDrukuj;
    QPushButton* BZapisz;
    QPushButton* BWyslij;
    QLabel* WFLZamknij;
    QLabel* WFLDrukuj;
    QLabel* WFLZapisz;
    QLabel* WFLWyslij;

    // Print in landscape; cleared after printing and whenever the window hides.
    bool PrintLandscape = false;

    // Shows the window modally (sizeable); returns the modal result.
    int ShowResults();
    // Shows "Wyślij", "Zapisz" and "Drukuj" only when the user holds their right codes.
    int ShowResultsWithRights(const QString& sendRight, const QString& saveRight, const QString& printRight);
    // The saved font, once before first use.
    void LoadFontSettings();
    // The settings file the font was last loaded from (the signed-in user's dormo.ini).
    QString FontSettingsFile() const { return m_fontSettingsFile; }

    // A font counts as fixed-pitch when "W" and "i" are equally wide.
    static bool IsFixedPitchFont(const QFont& font);
    // Selects the wanted font; where it is not installed Courier New, else the system's
    // fixed-pitch font, else the first fixed-pitch one, else the first.
    void EnsureFontSelected(const QString& wanted);
    // The window's size for the text: as wide as the longest line (capped at 90% of the screen),
    // 90% of the screen high.
    QSize ResultsSize() const;

public Q_SLOTS:
    void BDrukujClick();
    void BSaveClick();
    void BSendClick();
    // A change in the font bar; fromFontBox when the font name changed.
    void AttChange(bool fromFontBox = false);
    void MemoSelectionChange();

protected:
    void FormShow();
    void FormHide();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool selectFont(const QString& family);
    void applyFont(const QFont& font, bool keepEmphasis = false);

    QFont m_font;
    QString m_fontSettingsFile;
    bool m_updatingBar = false;
};

// The program's results window (created at start-up).
extern QPointer<TFWyniki> FWyniki;

// The results window of the program, made on first use when start-up did not make it.
TFWyniki& ResultsWindow();

