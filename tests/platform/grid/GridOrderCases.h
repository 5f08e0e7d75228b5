#pragma once
// The orders the paging tests read lists in (the default order, the user's order by a column in
// either direction, several columns in mixed directions, a column named with its table), each
// with the "order by" that must give the same rows in the same order.

struct GridOrderCase
{
    const char* order;
    const char* userSort;
    bool descending;
    const char* expected;
};

inline constexpr GridOrderCase GridOrderCases[] = {
    {"NAZWA", "", false, "NAZWA asc nulls first, ID asc"},
    {"NAZWA", "NAZWA", true, "NAZWA desc nulls last, ID desc"},
    {"NAZWA", "KWOTA", false, "KWOTA asc nulls first, ID asc"},
    {"KWOTA desc, NAZWA", "", false, "KWOTA desc nulls last, NAZWA asc nulls first, ID desc"},
    {"t.NAZWA asc, DATA desc", "", false, "NAZWA asc nulls first, DATA desc nulls last, ID asc"},
};
