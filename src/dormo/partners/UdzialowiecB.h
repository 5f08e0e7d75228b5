#pragma once
// The partners list (kind 1), as a list window and as the chooser of a partner: principals only
// (a co-worker is never listed), and only those the signed-in user was given. "Tylko dla
// aktualnej firmy" narrows it to the shareholders of the company's latest stock-taking up to
// the month; "Podpisujący" names the user who signs the marked partners' e-declarations.

#include <QDate>

#include "dormo/framework/BrowserTree.h"

class QCheckBox;
class QPushButton;

class TFUdzialowiecB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFUdzialowiecB(QWidget* owner = nullptr);

    static constexpr int Kind = 1;

    QCheckBox* CAktualni;
    QPushButton* BHistoria;
    QPushButton* BPodpisujacy;

    int Firma() const { return m_company; }

public Q_SLOTS:
    void CAktualniClick();
    void BPodpisujacyClick();
    void BHistoriaClick();
    void BInsertPartnerClick();

private:
    int m_company = 0;
    QDate m_month;
};

void RegisterPartnersBrowser();
