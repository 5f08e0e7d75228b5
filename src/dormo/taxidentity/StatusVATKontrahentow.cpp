#include "dormo/taxidentity/StatusVATKontrahentow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

std::function<void(TFWeryfikacjaKontrahentow&)> TStatusVATKontrahentow::PoPartii;

namespace {

bool statusVatRunning = false;

// "(:k0, :k1, ...)" with the keys bound.
QString statusVatInList(const QStringList& keys, QVariantMap& params)
{
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral("k") + QString::number(i);
        names << u':' + name;
        params.insert(name, keys.at(i).toLongLong());
    }
    return u'(' + names.join(QStringLiteral(", ")) + u')';
}

struct StatusVatPending
{
    int Position; // in the marked list, from 0
    QString Nip;
};

} // namespace

TFWeryfikacjaKontrahentow::TFWeryfikacjaKontrahentow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FWeryfikacjaKontrahentow"));
    setWindowTitle(QStringLiteral("Proszę czekać..."));
    P1 = new QLabel(this);
    P2 = new QLabel(this);
    ProgressBar = new QProgressBar(this);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(P1);
    layout->addWidget(P2);
    layout->addWidget(ProgressBar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BAnuluj);
    layout->addLayout(buttons);
    connect(BAnuluj, &QPushButton::clicked, this, [this] {
        Anulowano = true;
        BAnuluj->setEnabled(false);
    });
    resize(420, 140);
}

void TStatusVATKontrahentow::Sprawdz(TFKontrahentB& list, const TZapytanie& ask)
{
    // A click that arrives while the run lets messages through does not start a second run.
    if (statusVatRunning) return;
    const QStringList marked = list.DBGrid->MarkedKeys();
    if (marked.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie wybrano żadnego kontrahenta"));
        return;
    }
    statusVatRunning = true;
    struct Guard
    {
        ~Guard() { statusVatRunning = false; }
    } guard;
    TADOConnection& connection = *DataM->BrowseConnection;
    QVariantMap params;
    const QString in = statusVatInList(marked, params);
    const int unregistered =
        connection
            .Scalar(QStringLiteral("select count(*) from KONTRAHENT where ID_KONTRAHENTA in ") + in +
                        QStringLiteral(" and coalesce(PLATNIK_VAT, 0) = 0"),
                    params)
            .toInt();
    if (unregistered > 0 &&
        MsgBoxYesNo(QStringLiteral("Wśród zaznaczonych kontrahentów znajdują się tacy, którzy nie mają zaznaczonego "
                                   "pola \"Podlega ewidencji NIP\"\ni nie będą brani pod uwagę podczas sprawdzania "
                                   "statusu VAT.\nCzy zaznaczyć to pole u tych kontrahentów, aby sprawdzenie statusu "
                                   "VAT było dla nich możliwe?"))) {
        try {
            connection.Exec(QStringLiteral("update KONTRAHENT set PLATNIK_VAT = 1 where ID_KONTRAHENTA in ") + in, params);
        } catch (const Exception& e) {
            // The check goes on with the contractors already subject to registration.
            MsgBoxStop(QStringLiteral("Nie udało się zaznaczyć pola \"Podlega ewidencji NIP\":\n") + e.Message);
        }
    }
    if (!MsgBoxYesNo(QStringLiteral("Operacja weryfikacji statusu VAT kontrahentów może być długotrwała.\nJej czas "
                                    "zależny jest od ilości wybranych kontrahentów, jakości łącza internetowego\ni "
                                    "aktualnego obciążenia serwera Ministerstwa Finansów.\nCzy rozpocząć weryfikację "
                                    "zaznaczonych kontrahentów?")))
        return;

    // Who is checked, and with which NIP.
    QHash<qlonglong, QString> nips;
    {
        auto rows = connection.Query(QStringLiteral("select ID_KONTRAHENTA, NIPL from KONTRAHENT where ID_KONTRAHENTA "
                                                    "in ") +
                                         in + QStringLiteral(" and coalesce(PLATNIK_VAT, 0) > 0"),
                                     params);
        for (; rows && !rows->AtEnd(); rows->Next())
            nips.insert(rows->Value(0).toLongLong(), rows->Value(1).toString().trimmed());
    }

    TFWeryfikacjaKontrahentow window(&list);
    window.P1->setText(QString());
    window.P2->setText(QStringLiteral("Trwa weryfikacja kontrahentów"));
    window.ProgressBar->setRange(0, int(marked.size()));
    window.ProgressBar->setValue(0);
    window.show();
    const auto step = [&](int position) {
        window.ProgressBar->setValue(position + 1);
        window.P1->setText(QStringLiteral("Postęp : ") + QString::number(position + 1) + QStringLiteral(" z ") +
                           QString::number(marked.size()));
        window.repaint();
    };

    int good = 0;
    int wrong = 0;
    int problems = 0;
    int left = 0;
    QString serviceMessage;
    bool cancelled = false;
    std::vector<StatusVatPending> batch;
    int lastStepped = -1;
    const auto askBatch = [&]() -> bool {
        if (batch.empty()) return true;
        QStringList asked;
        for (const StatusVatPending& p : batch)
            asked << p.Nip;
        try {
            TWaitCursor wait;
            ask(asked);
        } catch (const EAbort&) {
            // "Anuluj" of the question's progress window ends the run as the run's own "Anuluj" does.
            cancelled = true;
            left = int(marked.size()) - batch.front().Position;
            return false;
        } catch (const Exception& e) {
            serviceMessage = e.Message;
            problems = 1;
            left = int(marked.size()) - batch.front().Position;
            return false;
        }
        good += int(batch.size());
        for (int p = lastStepped + 1; p <= batch.back().Position; ++p)
            step(p);
        lastStepped = batch.back().Position;
        batch.clear();
        if (PoPartii) PoPartii(window);
        QApplication::processEvents();
        if (window.Anulowano) cancelled = true;
        return !cancelled;
    };
    bool stopped = false;
    for (int i = 0; i < marked.size() && !stopped; ++i) {
        const qlonglong id = marked.at(i).toLongLong();
        if (nips.contains(id)) {
            const QString nip = nips.value(id);
            if (!nip.isEmpty() && TWalidator::NIP::IsValid(nip))
                batch.push_back({i, nip});
            else
                ++wrong;
        }
        if (int(batch.size()) >= TVelmoWPVAT::MaxBatch) stopped = !askBatch();
        if (batch.empty() && !stopped && lastStepped < i) {
            for (int p = lastStepped + 1; p <= i; ++p)
                step(p);
            lastStepped = i;
        }
    }
    if (!stopped) stopped = !askBatch();
    if (cancelled) left = int(marked.size()) - (lastStepped + 1);
    window.hide();
    list.DBGrid->RefreshIt();
    if (wrong == 0 && problems == 0 && !cancelled) {
        MsgBox(QStringLiteral("Weryfikacja kontrahentów zakończona pomyślnie."), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return;
    }
    QString text = QStringLiteral("Weryfikacja kontrahentów nie zakończona pomyślnie!\nIlość NIP-ów poprawnych ") +
                   QString::number(good) + QStringLiteral(", błędnych ") + QString::number(wrong) +
                   QStringLiteral(", problemów z weryfikacją ") + QString::number(problems) + u'.';
    if (!serviceMessage.isEmpty())
        text += QStringLiteral("\n\nWeryfikacja jest niekompletna - przerwano po pierwszym niepowodzeniu, nie sprawdzono ") +
                QString::number(left) + QStringLiteral(" kontrahentów.\n") + serviceMessage;
    else if (cancelled)
        text += QStringLiteral("\n\nWeryfikację przerwano na żądanie, nie sprawdzono ") + QString::number(left) +
                QStringLiteral(" kontrahentów.");
    MsgBoxAlert(text);
}

void TStatusVATKontrahentow::Sprawdz(TFKontrahentB& list)
{
    // One bridge for the run; its checks are carried into the contractors' statuses after each
    // batch, so what was verified stays when a later batch fails or the run is cancelled.
    TVelmoWPVAT bridge(DataM->BrowseConnection, true);
    const QDate today = QDate::currentDate();
    Sprawdz(list, [&bridge, today](const QStringList& nips) {
        bridge.ActiveVatPayerStatuses(nips, true, today);
        bridge.Synchronize(true);
    });
}

#include "moc_StatusVATKontrahentow.cpp"
