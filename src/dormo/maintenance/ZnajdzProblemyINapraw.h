#pragma once
// The checks that end every switch of context: after signing in and on entering the empty
// context, whether the database engine is of a version known to give wrong query results; on
// entering a company, its entries whose VAT-register assignment does not fit their VAT type,
// its partners taxed in a way its record kind does not take, and the removal of a database
// function older programs left. Nothing is remembered between runs.

#include <vector>

#include <QVersionNumber>

#include "platform/db/ConnectionSettings.h"

class QWidget;
class TADOConnection;

class TZnajdzProblemyINapraw
{
public:
    explicit TZnajdzProblemyINapraw(QWidget* owner);

    // Runs the checks of the current context; a check that fails stops the rest and reaches the
    // caller as EQuenta with its text.
    void Wykonaj();

    void SprawdzWersjeSerwera();
    void SprawdzPrzypisanieDoRejestrowVAT();
    void SprawdzZgodnoscOpodatkowania();
    void UsunPrzestarzaleFunkcje();

    // Versions of an engine known to give wrong query results, from and to inclusive.
    struct TZakresWersji
    {
        dormo::db::Engine Silnik;
        QVersionNumber Od;
        QVersionNumber Do;
    };
    // None is known for the engines this program runs on.
    static std::vector<TZakresWersji>& ZnaneBledneWersje();
    // Whether the version (as the engine spells it) lies in a listed range of the engine; versions
    // compare as numbers, part by part.
    static bool JestZnanaBledna(dormo::db::Engine engine, const QString& version);
    // The version of the engine serving the database, as the engine spells it.
    static QString WersjaSerwera(TADOConnection& db);

private:
    // The window that started the search; nothing it does shows a window of its own yet.
    [[maybe_unused]] QWidget* m_owner;
};
