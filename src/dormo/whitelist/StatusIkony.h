#pragma once
// The VAT-status buttons: beside a NIP (TCzynnyPodatnikIkona) or a bank account
// (TRachunekBankowyIkona) on a form they show what the white list says, in a picture and a
// tooltip sentence, and check the register again on a click. The holding form tells them the
// number, the date and, when the database knows one, the stored status. They never read or write
// the database themselves: the bridge stores the check on the holding form's connection.

#include <functional>

#include <QDate>
#include <QFrame>
#include <QPixmap>
#include <QString>

#include "platform/tools/PictureList.h"

class QAction;
class QMenu;
class QToolButton;
class TADOConnection;
class TVelmoWPVAT;

// The six status pictures: 0 not verified, 1 exempt / not on the list, 2 active / on the list,
// 3 any other verified answer, 4 out of date, 5 no number or one that cannot be verified.
const TPictureList& WPVATStatusPictures();

enum class TWPVATIkonaPodpowiedzi
{
    Informacja,
    Ostrzezenie,
    Blad
};

// What both buttons share: the frame, the button, its menu, the tooltip and the check's frame.
class TWPVATIkona : public QFrame
{
    Q_OBJECT
public:
    explicit TWPVATIkona(QWidget* parent, const QString& tooltipTitle);

    QWidget* BackPanel;
    QToolButton* CheckButton;
    QMenu* PopupMenu;
    QAction* WeryfikujMenuItem; // "Weryfikuj online"
    QAction* HistoriaMenuItem;  // "Historia weryfikacji"

    int Status() const { return m_status; }
    QDate CheckDate() const { return m_checkDate; }
    bool Stale() const { return m_stale; }
    void SetDate(const QDate& date);
    void SetStatus(int status);
    void SetStale(bool stale);

    // What is shown: the picture's index, the tooltip's title, text and icon.
    int Picture() const { return m_picture; }
    QString TooltipTitle() const { return m_tooltipTitle; }
    QString TooltipText() const { return m_tooltipText; }
    TWPVATIkonaPodpowiedzi TooltipIcon() const { return m_tooltipIcon; }

    // Called with the frame: before a check (an exception refuses it) and after it.
    std::function<void(TWPVATIkona&)> OnBeforeCheck;
    std::function<void(TWPVATIkona&)> OnAfterCheck;

    // The holding form's connection when it is a record editor with one, else the browse one.
    TADOConnection* CheckConnection() const;
    // The click: checks online; a failure is shown and leaves the button not verified.
    void Verify();
    void UpdateView();

protected:
    // The subject can be checked.
    virtual bool CanCheck() const = 0;
    // Asks the register through the bridge and answers the status.
    virtual int Ask(TVelmoWPVAT& bridge) = 0;
    virtual void OpenHistory() = 0;
    // Picture, text and icon of the state shown.
    virtual void Describe(int& picture, QString& text, TWPVATIkonaPodpowiedzi& icon) const = 0;
    // Sets the not-verified state without repainting (the holding class clears its own flags).
    virtual void MarkStale();
    // Clears the not-verified (and out-of-date) state without repainting; true when one was set.
    virtual bool ClearFlags();

    void resizeEvent(QResizeEvent* event) override;

    int m_status = 246;
    QDate m_checkDate = QDate::currentDate();
    bool m_stale = true;

private:
    int m_picture = 5;
    QString m_tooltipTitle;
    QString m_tooltipText;
    TWPVATIkonaPodpowiedzi m_tooltipIcon = TWPVATIkonaPodpowiedzi::Ostrzezenie;
};

class TCzynnyPodatnikIkona : public TWPVATIkona
{
    Q_OBJECT
public:
    explicit TCzynnyPodatnikIkona(QWidget* parent = nullptr);

    QString Number() const { return m_number; }
    bool NipValid() const { return m_nipValid; }
    bool PeselValid() const { return m_peselValid; }
    bool RegonValid() const { return m_regonValid; }
    bool Outdated() const { return m_outdated; }

    void SetNumber(const QString& text);
    void SetOutdated(bool outdated);
    // From the stored status scale: 0 not active, 1 active, 2 exempt, 3 not verified, 4 out of date.
    void SetStatusFromCode(int code);

protected:
    bool CanCheck() const override { return m_nipValid; }
    int Ask(TVelmoWPVAT& bridge) override;
    void OpenHistory() override;
    void Describe(int& picture, QString& text, TWPVATIkonaPodpowiedzi& icon) const override;
    void MarkStale() override;
    bool ClearFlags() override;

private:
    QString m_number;
    bool m_nipValid = false;
    bool m_peselValid = false;
    bool m_regonValid = false;
    bool m_outdated = false;
};

class TRachunekBankowyIkona : public TWPVATIkona
{
    Q_OBJECT
public:
    explicit TRachunekBankowyIkona(QWidget* parent = nullptr);

    QString Nip() const { return m_nip; }
    QString AccountNumber() const { return m_account; }
    bool NipValid() const { return m_nipValid; }
    bool AccountValid() const { return m_accountValid; }

    void SetNip(const QString& text);
    void SetAccountNumber(const QString& text);

protected:
    bool CanCheck() const override { return m_nipValid && m_accountValid; }
    int Ask(TVelmoWPVAT& bridge) override;
    void OpenHistory() override;
    void Describe(int& picture, QString& text, TWPVATIkonaPodpowiedzi& icon) const override;

private:
    QString m_nip;
    QString m_account;
    bool m_nipValid = false;
    bool m_accountValid = false;
};
