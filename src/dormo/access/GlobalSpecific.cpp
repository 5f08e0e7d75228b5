#include "dormo/access/GlobalSpecific.h"

#include <cstdlib>
#include <optional>

#include <QVariant>
#include <QVariantMap>

#include "dormo/access/Administrators.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kDecisionProcedure = QStringLiteral("KP_DostepDoAkcjiZGrupami");
const QString kPartnerFinancialDocuments = QStringLiteral("KP.Fm.Op.DokFin");

RightUseReport& rightUseReport()
{
    static RightUseReport report;
    return report;
}

RightUseReport& grantedRightReport()
{
    static RightUseReport report;
    return report;
}

void resetRightUseReport()
{
    rightUseReport() = nullptr;
    grantedRightReport() = nullptr;
}

const bool kResetRegistered = [] {
    RegisterStateReset(&resetRightUseReport);
    return true;
}();

void reportUse(const QString& code)
{
    if (rightUseReport()) rightUseReport()(code);
}

void reportGranted(const QString& code)
{
    if (grantedRightReport()) grantedRightReport()(code);
}

TADOConnection* connection()
{
    return DataM ? DataM->EditConnection : nullptr;
}

TContext::TState contextState()
{
    return Ctx ? Ctx->GetState() : TContext::Empty;
}

// A failed read is written to the event log and reads as no row.
std::optional<QVariant> readScalar(const QString& sql, const QVariantMap& values)
{
    TADOConnection* db = connection();
    if (!db) return std::nullopt;
    try {
        dormo::db::Recordset rows = db->Query(sql, values);
        if (!rows || rows->AtEnd()) return std::nullopt;
        return rows->Value(0);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Data:Rights\nSQL:%1").arg(sql));
        return std::nullopt;
    }
}

// The database's answer; no row, no connection or a failure refuses.
bool decide(const QString& code, int target, int user)
{
    TADOConnection* db = connection();
    if (!db) return false;
    try {
        dormo::db::Recordset rows = db->ExecProc(kDecisionProcedure, {code, target, user});
        if (!rows || rows->AtEnd()) return false;
        const int column = rows->ColumnIndex(QStringLiteral("WYNIK"));
        return column >= 0 && rows->Value(column).toInt() != 0;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Data:Rights\nSQL:exec %1 '%2',%3,%4")
                                                .arg(kDecisionProcedure, code)
                                                .arg(target)
                                                .arg(user));
        return false;
    }
}

[[noreturn]] void refuse(const QString& code)
{
    const std::optional<QVariant> text = readScalar(
        QStringLiteral("select TEKST from KP_UPRAWNIENIE where KOD = :kod"), {{QStringLiteral("kod"), code}});
    if (!text || text->toString().isEmpty())
        throw EQuenta(QStringLiteral("Brak uprawnień do wykonania tej operacji!"));
    throw EQuenta(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"") + text->toString() +
                  QLatin1Char('"'));
}

// The company in a company context, the partner in a partner context, 0 in the empty one.
int contextTarget()
{
    switch (contextState()) {
    case TContext::Company:
        return TAktualnaFirma::ID;
    case TContext::Partner:
        return TAktualnyUdzialowiec::ID;
    default:
        return 0;
    }
}

// The base right codes of the object types come with the database's schema and do not change
// while it is open: each is read once per database, not on every list opened or record saved.
struct BaseCodes
{
    QString database;
    QHash<int, QString> codes;
};

BaseCodes& knownBaseCodes()
{
    static BaseCodes known;
    return known;
}

const bool kBaseCodesResetRegistered = [] {
    RegisterStateReset([] { knownBaseCodes() = {}; });
    return true;
}();

QString baseCode(int objectType)
{
    BaseCodes& known = knownBaseCodes();
    const TADOConnection* db = connection();
    const QString database = db ? db->ConnectionString() : QString();
    if (known.database != database) known = {database, {}};
    if (const auto it = known.codes.constFind(objectType); it != known.codes.constEnd()) return it.value();
    const std::optional<QVariant> code =
        readScalar(QStringLiteral("select distinct KOD from KP_FORMS_BROWS where ID = :typ"),
                   {{QStringLiteral("typ"), objectType}});
    // A failed read is not kept: the next check asks again.
    if (!code) return QString();
    return *known.codes.insert(objectType, code->toString());
}

// Users and groups are added, changed and deleted by an administrator only, whatever the groups'
// rights say; a user's own row is changed in the user form, which guards it.
bool changesUsersOrGroups(int objectType, const QString& suffix)
{
    if (suffix == u".Dod" || suffix == u".Usu") return true;
    return suffix == u".Edy" && objectType == dormo::users::GroupKind;
}

// The code the usage log keeps: a type without a code of its own under its number, never as a
// bare suffix.
QString loggedCode(int objectType, const QString& base, const QString& suffix)
{
    return base.isEmpty() ? QStringLiteral("TypObiektu %1%2").arg(objectType).arg(suffix) : base + suffix;
}

int readId(const QString& sql)
{
    const std::optional<QVariant> id = readScalar(sql, {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}});
    return id ? id->toInt() : 0;
}

} // namespace

bool CheckAccess(const QString& code, bool showRefusal, int targetId)
{
    int target = std::abs(targetId);
    if (target == 0)
        target = contextState() == TContext::Company ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID;
    const bool granted = decide(code, target, TAktualnyUzytkownik::ID);
    if (!granted && showRefusal) refuse(code);
    reportUse(code);
    if (granted) reportGranted(code);
    return granted;
}

void CheckObjectOperation(int objectType, const QString& suffix, int mode)
{
    const TContext::TState state = contextState();
    switch (objectType) {
    case 19:
        if (mode == 1)
            CheckAccess(QStringLiteral("KP.Fm.Op.Jazd") + suffix, true, 0);
        else if (mode == 0)
            CheckAccess(QStringLiteral("KP.Fm.KartotFirm.Sam") + suffix, true, 0);
        break;
    case 30:
        if (state == TContext::Company) {
            CheckAccess(QStringLiteral("KP.Fm.Op.PrzeglDekl") + suffix, true, 0);
            return;
        }
        if (state == TContext::Partner) {
            CheckAccess(QStringLiteral("KP.Ud.Op.PrzeglDekl") + suffix, true, 0);
            return;
        }
        break;
    case 36:
        if (state == TContext::Partner) {
            CheckPartnerFinancialDocumentAccess(suffix);
            return;
        }
        break;
    case 66:
        CheckAccess(QString(BrowserMode != 0 ? QStringLiteral("KP.Ud.Op.PodstZUSUd")
                                             : QStringLiteral("KP.Ud.Op.ZUSStd")) +
                        suffix,
                    true, 0);
        break;
    case dormo::users::UserKind:
    case dormo::users::GroupKind:
        if (changesUsersOrGroups(objectType, suffix)) {
            if (TADOConnection* db = connection()) dormo::users::RequireAdministrator(*db);
            else throw EQuenta(dormo::users::AdministratorOnlyText());
        } else if (objectType == dormo::users::UserKind && suffix == u".Edy") {
            // Any user edits their own row ("Dane użytkownika"); the form lets only an
            // administrator open another one.
            reportUse(baseCode(objectType) + suffix);
            reportGranted(baseCode(objectType) + suffix);
            return;
        }
        break;
    default:
        break;
    }

    const QString base = baseCode(objectType);
    const QString code = base + suffix;
    if (!decide(code, contextTarget(), TAktualnyUzytkownik::ID)) refuse(code);
    reportUse(loggedCode(objectType, base, suffix));
    reportGranted(code);
}

bool CanEditObjectType(int objectType)
{
    const QString code = baseCode(objectType);
    // Users and groups follow the administrator's rule, not a group's right: any user saves their
    // own row (the user form refuses another one), only an administrator a group.
    if (objectType == dormo::users::UserKind || objectType == dormo::users::GroupKind) {
        TADOConnection* db = connection();
        const bool granted = objectType == dormo::users::UserKind ||
                             (db && dormo::users::IsAdministrator(*db, TAktualnyUzytkownik::ID));
        if (granted) {
            reportUse(code);
            reportGranted(code);
        }
        return granted;
    }
    if (code == kPartnerFinancialDocuments && contextState() == TContext::Partner)
        return CheckPartnerFinancialDocumentAccess(QStringLiteral(".Edy"));
    const bool granted = decide(code + QStringLiteral(".Edy"), contextTarget(), TAktualnyUzytkownik::ID);
    if (granted) {
        reportUse(loggedCode(objectType, code, QString()));
        reportGranted(code + QStringLiteral(".Edy"));
    }
    return granted;
}

bool CheckPartnerFinancialDocumentAccess(const QString& suffix)
{
    // The partner's transfer account is a company account, or minus a company id.
    int company = readId(
        QStringLiteral("select ID_FIRMY from RACHUNEK_FIRMY where ID_RACHUNKU = "
                       "(select COALESCE(id_konta_firmy_dla_pit5, 0) from KP_UDZIALOWIEC where ID = :id)"));
    if (company == 0)
        company = readId(QStringLiteral(
            "select ID_FIRMY from FIRMA where ID_FIRMY = "
            "(select COALESCE(-id_konta_firmy_dla_pit5, 0) from KP_UDZIALOWIEC where ID = :id)"));
    if (company == 0)
        throw EQuenta(QStringLiteral("Nie wskazano w danych udziałowca firmowego konta do przelewów"));
    const QString code = kPartnerFinancialDocuments + suffix;
    if (decide(code, company, TAktualnyUzytkownik::ID)) {
        reportGranted(code);
        return true;
    }
    refuse(code);
}

void SetRightUseReport(RightUseReport report)
{
    rightUseReport() = std::move(report);
}

void SetGrantedRightReport(RightUseReport report)
{
    grantedRightReport() = std::move(report);
}

void InstallRightsCheck()
{
    SetObjectOperationCheck(&CheckObjectOperation);
    SetObjectEditCheck(&CanEditObjectType);
}
