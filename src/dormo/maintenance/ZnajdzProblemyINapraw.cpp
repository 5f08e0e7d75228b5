#include "dormo/maintenance/ZnajdzProblemyINapraw.h"

#include <algorithm>

#include <QApplication>
#include <QDate>
#include <QPalette>
#include <QTextEdit>

#include "database/procedures/StartupChecks.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/periods/OptionalMessages.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kNoticeFaultyServer = 18;

// A statement of a check whose failure the check outlives: logged, read as no rows.
dormo::db::Recordset readLogged(const QString& what, const std::function<dormo::db::Recordset()>& read)
{
    try {
        return read();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, what);
        return {};
    }
}

QString amount(const QVariant& value)
{
    return QString::number(value.toDouble(), 'f', 2).rightJustified(12);
}

} // namespace

QString TZnajdzProblemyINapraw::WersjaSerwera(TADOConnection& db)
{
    return db
        .Scalar(db.dialect().engine() == dormo::db::Engine::PostgreSQL
                    ? QStringLiteral("select current_setting('server_version')")
                    : QStringLiteral("select sqlite_version()"))
        .toString();
}

TZnajdzProblemyINapraw::TZnajdzProblemyINapraw(QWidget* owner) : m_owner(owner) {}

std::vector<TZnajdzProblemyINapraw::TZakresWersji>& TZnajdzProblemyINapraw::ZnaneBledneWersje()
{
    static std::vector<TZakresWersji> known;
    return known;
}

bool TZnajdzProblemyINapraw::JestZnanaBledna(dormo::db::Engine engine, const QString& version)
{
    const QVersionNumber number = QVersionNumber::fromString(version);
    return std::any_of(ZnaneBledneWersje().begin(), ZnaneBledneWersje().end(), [&](const TZakresWersji& range) {
        return range.Silnik == engine && range.Od <= number && number <= range.Do;
    });
}

void TZnajdzProblemyINapraw::Wykonaj()
{
    try {
        switch (Ctx ? Ctx->GetState() : TContext::Empty) {
        case TContext::Empty:
            SprawdzWersjeSerwera();
            break;
        case TContext::Company:
            SprawdzPrzypisanieDoRejestrowVAT();
            SprawdzZgodnoscOpodatkowania();
            UsunPrzestarzaleFunkcje();
            break;
        default:
            break;
        }
    } catch (const EQuenta&) {
        throw;
    } catch (const Exception& e) {
        throw EQuenta(e.Message);
    }
}

void TZnajdzProblemyINapraw::SprawdzWersjeSerwera()
{
    TADOConnection& db = *DataM->EditConnection;
    if (JestZnanaBledna(db.dialect().engine(), WersjaSerwera(db)))
        ShowOptionalMessage(kNoticeFaultyServer);
}

void TZnajdzProblemyINapraw::SprawdzPrzypisanieDoRejestrowVAT()
{
    TFWyniki& results = ResultsWindow();
    results.Memo->clear();
    results.setWindowTitle(QStringLiteral("UWAGA!"));
    TADOConnection& db = *DataM->EditConnection;
    // The company's main entries from 2022 on whose register does not fit the VAT type.
    dormo::db::Recordset rows = readLogged(QStringLiteral("SprawdzPrzypisanieDoRejestrowVAT"), [&] {
        return db.Query(
            QStringLiteral("select Z.DATA_ZAPISU, Z.NR_ZAPISU_KSIEGI, Z.KOLUMNA, Z.NR_DOKUMENTU, Z.WARTOSC_NETTO, "
                           "Z.WARTOSC_VAT, Z.Wartosc, Z.KONTRAHENT_NAZWA from KP_ZAPIS Z where ") +
                dormo::database::WarunekPrzypisaniaDoRejestrowVAT() +
                QStringLiteral(" order by Z.DATA_ZAPISU, Z.NR_ZAPISU_KSIEGI"),
            {{QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("od"), QStringLiteral("2022-01-01")}});
    });
    if (!rows || rows->AtEnd())
        return;
    QTextEdit* memo = results.Memo;
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor red(Qt::red);
    const auto line = [&](const QString& s, const QColor& colour = {}, int style = 0) {
        TFormTools::REAddLine(memo, s, colour.isValid() ? colour : text, style);
    };
    line({});
    line(QStringLiteral("Dotyczy firmy ") + TAktualnaFirma::NazwaPelna, {}, TFormTools::fsBold);
    line({});
    line(QStringLiteral("UWAGA!"), red, TFormTools::fsBold | TFormTools::fsUnderline);
    line(QStringLiteral("PROSZE WYDRUKOWAĆ I ZAPOZNAĆ SIĘ Z PONIŻSZYM TEKSTEM PRZED ZAMKNIĘCIEM OKNA!"), red,
         TFormTools::fsBold);
    line({});
    line(QStringLiteral("Program wykrył zapisy, które nie powinny być przypisane do żadnego rejestru VAT, a są,"), {},
         TFormTools::fsBold);
    line(QStringLiteral("a także takie, które powinny być przypisane do rejestru VAT, a nie są."), {}, TFormTools::fsBold);
    line(QStringLiteral("Aby to naprawić, należy w ewidencji dokumentów księgowych dla wszystkich wskazanych tu zapisów "
                        "wykonać \"Popraw\", a następnie \"Zapisz\"."),
         {}, TFormTools::fsBold);
    line({});
    line(QStringLiteral("Lp. Data zapisu Nr.zap Kol Numer dowodu                   Wart.netto   Wartość VAT  "
                        "Wart.brutto  Kontrahent"));
    line(QStringLiteral("--- ----------- ------ --- ------------------------------ ------------ ------------ "
                        "------------ ------------------------------"));
    // Fields as wide as the heading's columns; a longer text lengthens its line, never cut.
    for (int number = 1; !rows->AtEnd(); rows->Next(), ++number) {
        const QVariant column = rows->Value(2);
        line(QString::number(number).rightJustified(3) + QStringLiteral("  ") +
             rows->Value(0).toString().left(10).leftJustified(10) + u' ' +
             QString::number(rows->Value(1).toInt()).rightJustified(6) + u' ' +
             (column.isNull() ? QString() : column.toString()).rightJustified(3) + u' ' +
             rows->Value(3).toString().leftJustified(30) + u' ' + amount(rows->Value(4)) + u' ' +
             amount(rows->Value(5)) + u' ' + amount(rows->Value(6)) + u' ' + rows->Value(7).toString().leftJustified(30));
    }
    rows.reset();
    line({});
    line(QStringLiteral("Koniec listy."));
    line({});
    results.ShowResults();
}

void TZnajdzProblemyINapraw::SprawdzZgodnoscOpodatkowania()
{
    dormo::db::Recordset row = readLogged(QStringLiteral("KP_UF_CzyZgodnosc"), [] {
        return DataM->EditConnection->ExecProc(QStringLiteral("KP_UF_CzyZgodnosc"),
                                               {7, TAktualnaFirma::ID, QDate(2022, 1, 1)});
    });
    if (!row || row->AtEnd() || row->Value(row->ColumnIndex(QStringLiteral("Zgodnosc"))).toInt() == 0)
        return;
    row.reset();
    MsgBoxAlert(QStringLiteral("Program wykrył prawdopodboną niezgodność między sposobem opodatkowania udziałowców\n"
                               "a typem ewidencji tej firmy.\n\nPrzed rozpoczęciem pracy należy sprawdzić, czy obecny "
                               "rodzaj ewidencji odpowiada sposobowi opodatkowania jej udziałowców.\n\nUwaga: zapisy w "
                               "tej firmie pozostały nienaruszone"));
}

void TZnajdzProblemyINapraw::UsunPrzestarzaleFunkcje()
{
    readLogged(QStringLiteral("KP_UsunFunkcje"), [] {
        return DataM->EditConnection->ExecProc(QStringLiteral("KP_UsunFunkcje"),
                                               {QStringLiteral("KP_ZUS_PLACAMINIMALNA")});
    });
}
