#pragma once
// The kinds of product of the tax-order cases (kind 181), as the case form offers them when a
// product is added: the active kinds of this program, chosen from only.

#include "dormo/framework/Browser.h"

class TFFXProduktSlownikB : public TFBrowser
{
    Q_OBJECT
public:
    static constexpr int Kind = 181;
    static const char* const ListSource;
    explicit TFFXProduktSlownikB(QWidget* owner = nullptr);
    void PrepareBrowse(const QStringList* ids) override;

private:
    void hideChanges();
};
