#pragma once
// The list of the fixed-asset classification (kind 33), shared by every company: symbol, rate
// and name of each class. The asset card and the asset list's filter choose a class from it.

#include "dormo/framework/BrowserTree.h"

class TFKRSTB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFKRSTB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select id, kod, nazwa_krst, stawka from kp_krst";

protected:
    void FormShow() override;
};
