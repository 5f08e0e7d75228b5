#include "dormo/events/PrzypisanieZdarzen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace dormo::events {

namespace {

// The ids the query's rows (id, shortcut value) tie to digits 1-9; a value outside the nine
// keypad digits names no digit of the dialog.
std::array<int, 9> readDigits(TADOConnection& connection, const QString& sql, const QVariantMap& params)
{
    std::array<int, 9> ids{};
    for (const auto rows = connection.Query(sql, params); !rows->AtEnd(); rows->Next()) {
        const int digit = rows->Value(1).toInt() - 16480;
        if (digit >= 1 && digit <= 9) ids[digit - 1] = rows->Value(0).toInt();
    }
    return ids;
}

// Clears every shortcut of the set, then ties each chosen id to its digit (the set statement
// takes :skrot and :id besides the set's own values), in one transaction.
void writeDigits(TADOConnection& connection, const QString& clearSql, const QString& setSql,
                 const QVariantMap& params, const std::array<int, 9>& ids)
{
    connection.RunInTransaction([&](TADOConnection& c) {
        c.Exec(clearSql, params);
        for (int digit = 1; digit <= 9; ++digit) {
            if (ids[digit - 1] == 0) continue;
            QVariantMap values = params;
            values.insert(QStringLiteral("skrot"), WartoscSkrotu(digit));
            values.insert(QStringLiteral("id"), ids[digit - 1]);
            c.Exec(setSql, values);
        }
        return true;
    });
}

// The declaration types a scope's shortcuts may name: the main types with a form.
const QString kTypySkrotow = QStringLiteral("glowna = 1 and obslugiwana = 1 and dotyczy = :dotyczy");

} // namespace

std::array<int, 9> OdczytajSkroty(TADOConnection& connection, int companyId)
{
    return readDigits(connection,
                      QStringLiteral("select ID, ID_SKROTU from KP_ZDARZENIE_GOSPODARCZE where coalesce(ID_SKROTU,0) "
                                     "<> 0 and ID_FIRMY = :firma order by ID"),
                      {{QStringLiteral("firma"), companyId}});
}

void ZapiszSkroty(TADOConnection& connection, int companyId, const std::array<int, 9>& events)
{
    writeDigits(connection,
                QStringLiteral("update KP_ZDARZENIE_GOSPODARCZE set ID_SKROTU = 0 where ID_FIRMY = :firma"),
                QStringLiteral("update KP_ZDARZENIE_GOSPODARCZE set ID_SKROTU = :skrot where ID = :id and ID_FIRMY = "
                               ":firma"),
                {{QStringLiteral("firma"), companyId}}, events);
}

std::array<int, 9> OdczytajSkrotyDeklaracji(TADOConnection& connection, int scope)
{
    return readDigits(connection,
                      QStringLiteral("select TYP, ID_SKROTU from KP_TYP_DEKLARACJI where coalesce(ID_SKROTU,0) <> 0 and ") +
                          kTypySkrotow + QStringLiteral(" order by TYP"),
                      {{QStringLiteral("dotyczy"), scope}});
}

void ZapiszSkrotyDeklaracji(TADOConnection& connection, int scope, const std::array<int, 9>& types)
{
    writeDigits(connection, QStringLiteral("update KP_TYP_DEKLARACJI set ID_SKROTU = 0 where ") + kTypySkrotow,
                QStringLiteral("update KP_TYP_DEKLARACJI set ID_SKROTU = :skrot where TYP = :id and ") + kTypySkrotow,
                {{QStringLiteral("dotyczy"), scope}}, types);
}

} // namespace dormo::events

using namespace dormo::events;

TFPrzypisanieZdarzen::TFPrzypisanieZdarzen(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FPrzypisanieZdarzen"));
    setWindowTitle(QStringLiteral("Przypisanie skrótów klawiaturowych "));
    Belka->hide();
    auto* layout = new QVBoxLayout(Client);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        FPoleWskazania[i] = new TFPoleWskazania(Client);
        FPoleWskazania[i]->setObjectName(QStringLiteral("FPoleWskazania%1").arg(i + 1));
        WFShortcutLabel[i] = new QLabel(QStringLiteral("Ctrl+%1").arg(i + 1), Client);
        WFShortcutLabel[i]->setObjectName(QStringLiteral("WFShortcutLabel%1").arg(i + 1));
        grid->addWidget(FPoleWskazania[i], i, 0);
        grid->addWidget(WFShortcutLabel[i], i, 1);
        auto* key = new QShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
                                                               Qt::Key(Qt::Key_0 + i + 1))),
                                  this);
        connect(key, &QShortcut::activated, this, [this, i] { FPoleWskazania[i]->bWybierz->setFocus(); });
    }
    grid->addWidget(new QLabel(QStringLiteral("Usuń wszystkie przypisania"), Client), 9, 0, Qt::AlignRight);
    bUsun = new QPushButton(QStringLiteral("Usuń"), Client);
    bUsun->setObjectName(QStringLiteral("bUsun"));
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addWidget(bUsun);
    auto* deleteLabel = new QLabel(QStringLiteral("Ctrl+Del"), Client);
    deleteLabel->setObjectName(QStringLiteral("WFShortcutLabel10"));
    deleteRow->addWidget(deleteLabel);
    grid->addLayout(deleteRow, 9, 1);
    auto* deleteKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this);
    connect(deleteKey, &QShortcut::activated, bUsun, [this] { bUsun->setFocus(); });
    layout->addLayout(grid);
    auto* info = new TInfoBoxFr(Client);
    info->setObjectName(QStringLiteral("InfoBoxFr1"));
    info->SetMessage(QStringLiteral("Uwaga"),
                     QStringLiteral("Cyfry 1,2,3,4 itd należy wybierać z klawiatury numerycznej!"));
    layout->addWidget(info);
    connect(bUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { bUsunClick(); }); });
}

void TFPrzypisanieZdarzen::DoShow()
{
    TFFormatka::DoShow();
    if (Shown) return;
    // The scope is one digit of our own, checked before it goes into the description query.
    const QString description =
        ObjectKind == 151 ? QStringLiteral("select TYP, Nazwa from KP_TYP_DEKLARACJI where glowna = 1 and obslugiwana = "
                                           "1 and dotyczy = %1 and TYP = ")
                                .arg(scope())
                          : QStringLiteral("select ID, Opis from KP_ZDARZENIE_GOSPODARCZE where ID = ");
    for (int i = 0; i < 9; ++i)
        FPoleWskazania[i]->Init(description, ObjectKind, false,
                                [this, i](QObject*) { RunHandler([this, i] { PickerChanged(i + 1); }); },
                                QStringLiteral(" nie przypisano "), QStringLiteral("0"));
    LoadAssignments();
    Shown = true;
}

void TFPrzypisanieZdarzen::LoadAssignments()
{
    try {
        StoredIds = ObjectKind == 151 ? OdczytajSkrotyDeklaracji(*DataM->EditConnection, scope())
                                      : OdczytajSkroty(*DataM->EditConnection, TAktualnaFirma::ID);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas odczytu skrótów klawiaturowych.     \r\n") +
                        QString::fromUtf8(e.what()));
    }
    for (int i = 0; i < 9; ++i)
        FPoleWskazania[i]->SetId(QString::number(StoredIds[i]));
}

void TFPrzypisanieZdarzen::SaveAssignments()
{
    std::array<int, 9> chosen{};
    for (int i = 0; i < 9; ++i)
        chosen[i] = FPoleWskazania[i]->Id().toInt();
    try {
        if (ObjectKind == 151)
            ZapiszSkrotyDeklaracji(*DataM->EditConnection, scope(), chosen);
        else
            ZapiszSkroty(*DataM->EditConnection, TAktualnaFirma::ID, chosen);
    } catch (const std::exception& e) {
        throw Exception(
            QStringLiteral("Wystąpił błąd podczas aktualizacji skrótów klawiaturowych.     \r\n") +
            QString::fromUtf8(e.what()));
    }
    StoredIds = chosen;
}

void TFPrzypisanieZdarzen::PickerChanged(int digit)
{
    if (!Shown) return;
    const QString id = FPoleWskazania[digit - 1]->Id();
    if (id.isEmpty() || id == u"0") return;
    for (int other = 1; other <= 9; ++other) {
        if (other == digit || FPoleWskazania[other - 1]->Id() != id) continue;
        if (MsgBoxYesNo((ObjectKind == 151 ? QStringLiteral(" Ta deklaracja  ")
                                           : QStringLiteral(" To zdarzenie gospodarcze  ")) +
                        QStringLiteral("ma już przypisany skrót klawiaturowy.\nCzy usunąć poprzedni skrót?")))
            FPoleWskazania[other - 1]->ClearId();
        else
            FPoleWskazania[digit - 1]->ClearId();
        return;
    }
}

void TFPrzypisanieZdarzen::bUsunClick()
{
    if (!MsgBoxYesNo(QStringLiteral("Czy na pewno usunąć wszystkie przypisania skrótów klawiaturowych?")))
        return;
    for (TFPoleWskazania* picker : FPoleWskazania)
        picker->ClearId();
}

int TFPrzypisanieZdarzen::scope()
{
    const int value = DeclarationScope.toInt();
    if (value < 1 || value > 3)
        throw Exception(QStringLiteral("Nieznany zakres deklaracji: ") + DeclarationScope);
    return value;
}

bool TFPrzypisanieZdarzen::AssignmentsChanged() const
{
    for (int i = 0; i < 9; ++i)
        if (FPoleWskazania[i]->Id() != QString::number(StoredIds[i])) return true;
    return false;
}

void TFPrzypisanieZdarzen::BOKClick()
{
    SaveAssignments();
}

void TFPrzypisanieZdarzen::FormClose(TCloseAction& action)
{
    TFFormatka::FormClose(action);
    if (action == caNone || !Shown) return;
    if (AssignmentsChanged() &&
        MsgBoxYesNo(QStringLiteral("Zmieniono przypisania") +
                    (ObjectKind == 151 ? QStringLiteral(" deklaracji ") : QStringLiteral(" zdarzeń gospodarczych ")) +
                    QStringLiteral("do skrótów klawiaturowych.\nCzy zapisać zmiany?")))
        SaveAssignments();
}

#include "moc_PrzypisanieZdarzen.cpp"
