#pragma once
// Which tax exemptions and requests apply to a person on a day, and how much revenue may still
// be exempt in that year. Kind 0 (young persons) follows from the age and is switched off by a
// kind-0 period; kinds 1 to 6 apply only through a period covering the day. The four PIT-0
// kinds (0 to 3) share one yearly limit, read from KP_RODZAJ_ZWOLNIENIA_LIMIT.
//
// The reads raise on failure: a period or an age taken as absent would change the tax of the
// payroll without a word.

#include <optional>
#include <utility>

#include <QDate>

#include "platform/vcl/DateTime.h"

class TADOConnection;

class TOsobaZwolnienie
{
public:
    TOsobaZwolnienie(int personId, TDateTime date, double storedAmount);
    virtual ~TOsobaZwolnienie() = default;

    static constexpr int KindCount = 7;

    // The first day a kind can apply; the zero date for a kind outside 0..6.
    static TDateTime StartDate(int kind);
    // The age bound of kind 0 (below it the exemption applies); 0 for the others.
    static int MaxAge(int kind);
    // The yearly PIT-0 limit valid on the date (kinds 0 to 3 share the row of kind 0); 0 for a
    // kind of 4 or more and where no row is valid yet.
    static double IncomeLimit(int kind, TDateTime date);

    bool IsApplicable(int kind);

    int PersonId = -1;
    TDateTime Date;
    bool ExemptYoung = false;
    bool ExemptReturning = false;
    bool ExemptPensioner = false;
    bool ExemptFourChildren = false;
    double PIT0Remaining = 0.0;
    bool NoTaxAdvances = false;
    bool NoDeductibleCosts = false;
    bool NoMiddleClassRelief = false;
    // The exempt amount already stored on the row being recalculated: the yearly sum holds it.
    double StoredPIT0Amount = 0.0;

    // The person's age on Date; none when the birth date is not known.
    virtual std::optional<int> Age() = 0;
    // Whether a period of the kind covers Date.
    virtual bool HasPeriod(int kind) = 0;
};

class TPracownikZwolnienie : public TOsobaZwolnienie
{
public:
    // Evaluates nothing: every flag clear.
    TPracownikZwolnienie();
    // Evaluates at once, so the flags and PIT0Remaining can be read right after.
    TPracownikZwolnienie(int personId, int headerId, TDateTime date, int headerType, double storedAmount);

    // Evaluates again; person 0 or a zero date keeps the person, date, header and type held.
    void Recalculate(int personId, int headerId, TDateTime date, int headerType);
    // The PIT-0 revenue of the person in the year of Date (KP_PIT0SumaWRoku); 0 for kinds of 4 or more.
    double UsedPIT0InYear(int kind);
    // The limit less the year's sum plus the stored amount, never below 0; 0 unless a PIT-0 kind applies.
    double RemainingPIT0Limit(int kind);

    std::optional<int> Age() override;
    bool HasPeriod(int kind) override;

    int HeaderId = -1;
    qint8 HeaderType = 0;

private:
    // One evaluation asks the age and the periods of several kinds on one day: each is read once
    // for the person and day (and again at the next evaluation).
    struct Dzien
    {
        int Person = -1;
        QDate Day;
        bool operator==(const Dzien&) const = default;
    };
    std::optional<std::pair<Dzien, std::optional<int>>> m_age;
    std::optional<std::pair<Dzien, quint32>> m_kinds;
    Dzien dzien() const { return {PersonId, Date.Date()}; }
};

namespace dormo::payroll {

// The PIT-0 exempt revenue (Wartosc_0PITDM) of the employee in the year of the date, over the
// positions of the company's payroll lists and the bills of his contracts, the row being
// recalculated included.
double KP_PIT0SumaWRoku(TADOConnection& connection, int idFirmy, int idPracownika, TDateTime data);

} // namespace dormo::payroll
