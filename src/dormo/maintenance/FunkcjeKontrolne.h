#pragma once
// The data checks and repairs the check window runs: C++ functions registered by the name that
// VELMO_FUNKCJA_KONTROLI.NAZWA_PROCEDURY gives. Each declares the parameters it takes (names of
// the run's contract: @id_funkcji, @id_dziennika, @tryb, @id_uzytkownika, @id_firmy,
// @id_udzialowca, @aktualny_rok, @aktualny_miesiac, @data_od, @data_do and their spellings
// without the underscore), runs in one transaction of its own on the connection it is given,
// reports its progress as "[KEY:value]" messages to the run, writes its status for the run's
// journal (1 errors found, 2 correct) and returns 2 when it ended correctly.

#include <functional>

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TADOConnection;

struct TCheckParameter
{
    QString Name; // as declared; the run maps it without regard to case
    int TypeId;   // the server type of its literal (SqlTypes.h)
};

class TCheckCall
{
public:
    TCheckCall(TADOConnection& connection, QVariantMap arguments, std::function<void(const QString&)> sink);

    TADOConnection& Connection;

    // An argument by the contract's name ("@id_firmy", "@data_do" …; either spelling, any case);
    // raises when the function did not declare it.
    QVariant Arg(const QString& name) const;
    int IntArg(const QString& name) const;
    bool Naprawa() const { return IntArg(QStringLiteral("@tryb")) == 1; }

    // A progress message of the function: SUBCOUNT, SUBSTEP, SUBTITLE or MAINTITLE.
    void Report(const QString& key, const QVariant& value) const;
    // The function's outcome for the run's journal; returns 2 for correct, 1 otherwise, as the
    // function returns it.
    int Status(bool correct) const;

    // The contract's name a declared parameter stands for ("@id_firmy" for "@IDFirmy"), empty
    // for a name outside the contract.
    static QString ContractName(const QString& declared);

private:
    QVariantMap m_arguments; // by contract name
    std::function<void(const QString&)> m_sink;
};

struct TCheckFunction
{
    QString Name;
    QList<TCheckParameter> Parameters;
    std::function<int(TCheckCall&)> Body;
};

// A later registration of the same name (without case) replaces the earlier one.
void RegisterCheckFunction(TCheckFunction function);
void UnregisterCheckFunction(const QString& name);
const TCheckFunction* FindCheckFunction(const QString& name);

// The functions of the program's own check context.
void RegisterDataChecks();
