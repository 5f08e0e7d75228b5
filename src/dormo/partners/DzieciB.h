#pragma once
// The list of children for the child relief (kind 162): every child of the database, as a list
// window ("Dzieci udziałowców") and as the chooser of the parent-link form. The similarity button
// (F8) narrows it to the surnames that agree with the current partner's but for the last letter
// (Kowalski finds Kowalska); its state is kept per user, partner and mode.

#include "dormo/framework/Browser.h"

class TFDzieciB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFDzieciB(QWidget* owner = nullptr);

    static constexpr int Kind = 162;

    // The section of the user's dormo.ini that keeps the similarity button's state.
    QString InstynktSection() const;

public Q_SLOTS:
    void BInstynktClick();
    void BDodajClick();
    void BPoprawClick();
    void BUsunClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_shown = false;
    int m_partner = 0;
};

void RegisterChildrenBrowser();
