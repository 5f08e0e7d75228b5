#pragma once
// The VAT-payer status verification of the contractors of a VAT register (or a declaration) for
// a period: the contractors the database selects are asked of the white list in batches of up to
// 30 NIPs, a status verified within the given number of days is reused, each new status is
// stored on the contractor, and the run is recorded as a numbered statement (header and one row
// per NIP) that the statements list shows and prints.

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "dormo/framework/Formatka.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

struct TWeryfikacjaVAT
{
    int IDFirmy = 0;
    int IDRejestru = 0;
    int Kierunek = 0;
    int TypVAT = 0;
    QDate DataOd;
    QDate DataDo;
    int IDUzytkownika = 0;
    int DniWaznosci = 0;
    bool AktualizujRejestry = true;
    int TypObiektu = 6; // 6 VAT register, 3 VAT-7 declaration, 49 its VAT-ZD attachment
    int IDObiektu = 0;
    bool TylkoOdliczalne = false;
    bool BezParagonow = false;
    bool TylkoEwidencjaNIP = false;
    QString TytulPostepu;
    bool CzyVAT150 = false;
};

namespace vatstatus {
// The stored status texts by code (0 to 4); empty for any other.
QString TekstStatusu(int code);
} // namespace vatstatus

// The statement's id (positive), 0 when the run failed, -1 when there is no Internet connection.
// stop (when given) becomes true when the run was interrupted and the user chose not to go on;
// error (when given) receives the service's message of an interrupted run.
int WeryfikujStatusyVATKontrahentow(const TWeryfikacjaVAT& run, bool* stop = nullptr, QString* error = nullptr);

// Whether the computer is online (tests replace it).
extern std::function<bool()> CzyJestPolaczenieZInternetem;
// The white list's batch question: the statuses of the NIPs in their order (the service's own
// codes); raises Exception with the service's message. Tests may replace it; empty: the bridge.
extern std::function<QList<int>(const QStringList& nips)> ZapytajOStatusyVAT;

// "Weryfikacja NIP": a month or quarter of a year over the registers the opener marked.
class TFVATWeryfikacje : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFVATWeryfikacje(QWidget* owner = nullptr);

    QLabel* lbKomunikat;
    QComboBox* cbMiesiacKwartal;
    QSpinBox* csRok;
    QCheckBox* cbPominNieprzeterminowane;
    QSpinBox* csDni;
    QStringList RegisterIds;
    QString ProgressTitle;

    // The first and last day of the chosen month or quarter.
    static void Okres(int item, int year, QDate& from, QDate& to);

    void BOKClick() override;
};

void RegisterVatVerificationDialog();
