#pragma once
// A clerk whose one group holds every right of the program but the ones a test takes away, put
// in the administrator's place for as long as the object lives: a command then meets the real
// rights check with exactly those rights missing. A denied code ending in "*" takes away every
// right whose code starts with the rest.

#include <QStringList>
#include <QVariantMap>

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

class ClerkWithout
{
public:
    static constexpr int Clerk = 3001;
    static constexpr int Group = 31;

    ClerkWithout(TADOConnection& db, const QStringList& denied)
        : m_administrator(TAktualnyUzytkownik::ID)
    {
        const QVariantMap ids{{QStringLiteral("u"), Clerk}, {QStringLiteral("g"), Group}};
        if (db.Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK where ID = :u"), ids).toInt() == 0) {
            db.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (:u, 'ksiegowa', '', 1)"),
                    ids);
            db.Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (:g, 'Księgowe')"), ids);
            db.Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (:g, :u)"), ids);
        }
        db.Exec(QStringLiteral("delete from KP_DOSTEP where ID_GRUPY = :g"), ids);
        QVariantMap params{{QStringLiteral("g"), Group}};
        QString sql = QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, RODZAJ_DOSTEPU) "
                                     "select KOD, :g, 0, 0, 1 from KP_UPRAWNIENIE where 1 = 1");
        for (int i = 0; i < denied.size(); ++i) {
            const QString name = QStringLiteral("d%1").arg(i);
            QString code = denied[i].toUpper();
            const bool prefix = code.endsWith(u'*');
            if (prefix) code = code.chopped(1) + u'%';
            sql += (prefix ? QStringLiteral(" and upper(KOD) not like :") : QStringLiteral(" and upper(KOD) <> :")) + name;
            params.insert(name, code);
        }
        db.Exec(sql, params);
        TAktualnyUzytkownik::ID = Clerk;
    }
    ~ClerkWithout() { TAktualnyUzytkownik::ID = m_administrator; }
    ClerkWithout(const ClerkWithout&) = delete;
    ClerkWithout& operator=(const ClerkWithout&) = delete;

private:
    int m_administrator;
};
