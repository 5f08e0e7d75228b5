#pragma once
// One month of the amounts a company carried forward from the months it kept its records
// elsewhere, on the company form's page "Dane z przen&iesienia": the ledger's columns 7, 8, 10 to
// 13 with the sums 9 and 14, the rental register's revenue and costs, or the flat-rate revenue at
// the nine rates of the year. The values live in KP_ZAPIS as carried-forward rows, written by the
// procedures KP_X_PRZENIESIENIE, KP_N_PRZENIESIENIE and KP_R_PRZENIESIENIE.

#include <array>

#include <QFrame>
#include <QList>

class QLabel;
class TADOConnection;
class TPBNumEdit;

class TfrMiesiaceKsiega : public QFrame
{
    Q_OBJECT
public:
    // month: 1 to 12 (the frame's tag).
    TfrMiesiaceKsiega(int month, QWidget* parent = nullptr);

    int Miesiac() const { return m_month; }

    QFrame* pnKsiega;
    QLabel* lbMiesiac;
    TPBNumEdit* neKol7;
    TPBNumEdit* neKol8;
    TPBNumEdit* neKol9;
    TPBNumEdit* neKol10;
    TPBNumEdit* neKol11;
    TPBNumEdit* neKol12;
    TPBNumEdit* neKol13;
    TPBNumEdit* neKol14;
    QFrame* pnRyczalt;
    QLabel* Label1;
    std::array<TPBNumEdit*, 9> neStawka{};

    // The width of an amount field: the column labels above the frames take it too.
    static constexpr int SzerokoscPola = 64;
    static constexpr int SzerokoscMiesiaca = 30;

    void PokazRodzaj(int kind);
    void UstawEdycje(bool enabled);
    // Reads and stores the month on the connection (the company form's, inside its
    // transaction). Storing takes the kind of the year from the database; a failing statement
    // raises, so the company's save fails with it.
    void Wczytaj(TADOConnection& connection, int year, int kind, int companyId);
    // Loads the months of the frames from one reading of the year's rows.
    static void WczytajRok(TADOConnection& connection, int year, int kind, int companyId,
                           const QList<TfrMiesiaceKsiega*>& months);
    void Zapisz(TADOConnection& connection, int year, int kind, int companyId);
    void CalcSumaSprzedazy();
    void CalcSumaWydatkow();

private:
    // The values of the month by direction (1 revenue, 2 expenses): nine amounts each.
    void wstaw(int kind, const QList<double>& revenue, const QList<double>& expenses);

    const int m_month;
};
