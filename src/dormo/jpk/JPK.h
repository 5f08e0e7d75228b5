#pragma once
// Our JPK program's window "JPK" for a company's month: the JPK_V7 file made, checked against
// its structure's schema with the findings listed, saved to a file the user names.

#include <memory>

#include <QByteArray>
#include <QDate>
#include <QList>

#include "dormo/framework/Formatka.h"
#include "dormo/jpk/PlikJPK.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TFJPK : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFJPK(QWidget* owner = nullptr);
    ~TFJPK() override;

    // Set by the caller before the window shows.
    QDate DataOd;
    QDate DataDo;

    QLabel* lbOkres;
    QLabel* lbPlik;
    QLabel* lbStan;
    QPushButton* btUtworz;
    QPushButton* btSprawdz;
    QPushButton* btZapisz;
    QPushButton* btWyslij;
    QPushButton* btStatus;
    QPlainTextEdit* reUPO;
    QTableWidget* dbgBledy;

    // The file made last, empty before "Utwórz".
    const QByteArray& Plik() const { return m_xml; }

public Q_SLOTS:
    void btUtworzClick();
    void btSprawdzClick();
    void btZapiszClick();
    void btWyslijClick();
    void btStatusClick();

protected:
    void DoShow() override;

private:
    // The file of the window's period made again; false when it cannot be (the user was told).
    bool utworz();
    void pokazUwagi();
    // The receipt of the period's last send, when there is one.
    void pokazUpo();

    std::unique_ptr<TPlikJPK> m_plik;
    QByteArray m_xml;
    QList<TUwagaJPK> m_uwagi;
    bool m_sprawdzony = false;
};
