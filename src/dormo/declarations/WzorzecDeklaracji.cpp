#include "dormo/declarations/WzorzecDeklaracji.h"

#include <algorithm>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "dormo/core/Configuration.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Tex.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/framework/WybierzWydruk.h"
#include "platform/base/Context.h"
#include "platform/db/Field.h"
#include "platform/vcl/Exception.h"

namespace {

// The templates of the per-period libraries (ids below 49) are never offered.
const QString kWazneWDniu = QStringLiteral(
    " from KP_WZORZEC_DEKLARACJI where TYP = :typ and :dzien between coalesce(DataOd, '1900-01-01') and "
    "coalesce(DataDo, '2200-12-31') and ID >= 49");

QString nazwaTypu(int typ)
{
    return GetObjectFieldValue(QStringLiteral("nazwa"), DeclarationKinds::TypDeklaracji, typ, true, QString())
        .toString();
}

void nazwyWzorca(int id, QString& nazwaWzorca, QString& nazwaProcedury)
{
    std::unique_ptr<Tex> rows = OpenBoundQuery(
        QStringLiteral("select NazwaWzorca, NazwaProcedury from KP_WZORZEC_DEKLARACJI where ID = :id"),
        {{QStringLiteral("id"), id}});
    if (rows->Eof())
        return;
    nazwaWzorca = rows->Field(0)->AsString();
    nazwaProcedury = rows->Field(1)->AsString();
}

// " VAT-7 w wersji 17 obowiązującej od 01.01.2024 do 31.12.2025": the name up to its first blank,
// the version (left out when 0) and the validity.
QString opisWersji(Tex& row, const QString& znacznikWersji)
{
    const QString od = row.FieldByName(QStringLiteral("DataOd"))->AsDateTime().Date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString doDnia =
        row.FieldByName(QStringLiteral("DataDo"))->AsDateTime().Date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString czescOd = od != u"01.01.1900" ? QStringLiteral(" obowiązującej od ") + od : QString();
    const QString czescDo = doDnia != u"31.12.2200" ? QStringLiteral(" do ") + doDnia : QStringLiteral(" ");
    const QString nazwa = row.FieldByName(QStringLiteral("Nazwa"))->AsString();
    const qsizetype blank = nazwa.indexOf(u' ');
    QString czescNazwy = blank < 0 ? QString() : nazwa.left(blank + 1);
    int wersja = row.FieldByName(QStringLiteral("NumerWersji"))->AsInteger();
    if (znacznikWersji == u"VAT7K") {
        const qsizetype drugi = czescNazwy.indexOf(u' ');
        czescNazwy = (drugi < 0 ? QString() : czescNazwy.left(drugi + 1)) + u'K';
        wersja -= 6;
    }
    return u' ' + czescNazwy + QStringLiteral(" w wersji ") + (wersja != 0 ? QString::number(wersja) : QString()) +
           czescOd + czescDo;
}

// The list of the versions in force; the chosen one's id, or the id passed when closed.
void wybierzZListy(Tex& rows, int& idWzorca, QString& nazwaWzorca, QString& nazwaProcedury,
                   const QString& znacznikWersji)
{
    TFWybierzWydruk lista(nullptr);
    lista.Image1->hide();
    lista.LabelName->hide();
    lista.LName->hide();
    lista.SetDescriptionMode(true);
    lista.ReportsProTree->setColumnHidden(1, false);
    lista.setWindowTitle(QStringLiteral("Wybierz wersję deklaracji lub formularza"));
    for (; !rows.Eof(); rows.Next()) {
        const int id = rows.FieldByName(QStringLiteral("ID"))->AsInteger();
        lista.AddReportWithDescription(opisWersji(rows, znacznikWersji), id,
                                       rows.FieldByName(QStringLiteral("Uwagi"))->AsString() + QStringLiteral(" [") +
                                           QString::number(id) + u']',
                                       0);
    }
    int szerokosc = 0;
    for (int c = 0; c < lista.ReportsProTree->columnCount(); ++c) {
        lista.ReportsProTree->resizeColumnToContents(c);
        szerokosc += lista.ReportsProTree->columnWidth(c);
    }
    // Both columns in sight.
    lista.resize(std::max(lista.width(), szerokosc + 60), lista.height());
    if (lista.ShowModal() != mrOk)
        return;
    idWzorca = lista.Tag();
    nazwyWzorca(idWzorca, nazwaWzorca, nazwaProcedury);
}

} // namespace

void WybierzWzorzecDeklaracji(int typ, int& idWzorca, QString& nazwaWzorca, const QString& znacznikWersji,
                              QString& nazwaProcedury, TDateTime data)
{
    const QVariantMap values{{QStringLiteral("typ"), typ}, {QStringLiteral("dzien"), data.Date().toString(Qt::ISODate)}};
    if (ProgramOptions::WyborDeklaracji != 0) {
        std::unique_ptr<Tex> rows = OpenBoundQuery(
            QStringLiteral("select ID, Nazwa, NazwaWzorca, NazwaProcedury, coalesce(DataOd, '1900-01-01') DataOd, "
                           "coalesce(DataDo, '2200-12-31') DataDo, NumerWersji, Uwagi") +
                kWazneWDniu + QStringLiteral(" and DataOd is not null order by DataOd desc"),
            values);
        if (rows->Eof())
            throw Exception(QStringLiteral("Nie znaleziono wzorca deklaracji ") + nazwaTypu(typ) +
                            QStringLiteral(" dla wskazanego okresu"));
        const int pierwszy = rows->FieldByName(QStringLiteral("ID"))->AsInteger();
        const QString wzorzec = rows->FieldByName(QStringLiteral("NazwaWzorca"))->AsString();
        const QString procedura = rows->FieldByName(QStringLiteral("NazwaProcedury"))->AsString();
        rows->Next();
        if (rows->Eof()) {
            idWzorca = pierwszy;
            nazwaWzorca = wzorzec;
            nazwaProcedury = procedura;
        } else {
            std::unique_ptr<Tex> wszystkie = OpenBoundQuery(
                QStringLiteral("select ID, Nazwa, coalesce(DataOd, '1900-01-01') DataOd, coalesce(DataDo, "
                               "'2200-12-31') DataDo, NumerWersji, Uwagi") +
                    kWazneWDniu + QStringLiteral(" and DataOd is not null order by DataOd desc"),
                values);
            wybierzZListy(*wszystkie, idWzorca, nazwaWzorca, nazwaProcedury, znacznikWersji);
        }
    } else {
        // The newest in force; one without a start sorts last.
        std::unique_ptr<Tex> rows = OpenBoundQuery(
            QStringLiteral("select ID, NazwaWzorca, NazwaProcedury") + kWazneWDniu +
                QStringLiteral(" order by case when DataOd is null then 1 else 0 end, DataOd desc limit 1"),
            values);
        if (!rows->Eof()) {
            idWzorca = rows->Field(0)->AsInteger();
            nazwaWzorca = rows->Field(1)->AsString();
            nazwaProcedury = rows->Field(2)->AsString();
        }
        if (idWzorca == -1)
            throw Exception(QStringLiteral("Nie znaleziono aktualnego wzorca deklaracji ") + nazwaTypu(typ) +
                            QStringLiteral(" dla żądanego okresu."));
    }

    // A forms-engine template needs its form file; an e-forms template has its definition.
    std::unique_ptr<Tex> definicja = OpenBoundQuery(
        QStringLiteral("select coalesce(ID_EDEK_DEKLARACJA_DEF, 0) from KP_WZORZEC_DEKLARACJI where NazwaWzorca = :nazwa"),
        {{QStringLiteral("nazwa"), nazwaWzorca}});
    if (definicja->Eof() || definicja->Field(0)->AsInteger() != 0)
        return;
    const QString folder = (Ctx ? Ctx->Folders().GetAplikacji() : TFolders().GetAplikacji()) + QStringLiteral("/Formularze");
    const QString plik = QDir(folder).filePath(nazwaWzorca + QStringLiteral(".wpform"));
    if (!QFileInfo::exists(plik))
        throw Exception(QStringLiteral("Nie znaleziono pliku ") + QDir::toNativeSeparators(plik) +
                        QStringLiteral(".\r\nDeklaracja lub formularz nie może być przygotowany."));
}

int IdWzorcaDeklaracji(int idDeklaracji)
{
    std::unique_ptr<Tex> rows =
        OpenBoundQuery(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), idDeklaracji}});
    return rows->Eof() ? -1 : rows->Field(0)->AsInteger();
}
