#pragma once
// The six-character insurance-title code as one edit with a picker per part: the basic code with
// its extension (characters 1-4, list 7), the pension right (5th, list 14) and the degree of
// disability (6th, list 15). Picking the first part walks on through the other two lists;
// cancelling a list keeps what was chosen so far. Hosts bind KodEdit to their own column.

#include <QFrame>

class QLineEdit;
class QToolButton;

class TTytulUbezpieczenia : public QFrame
{
    Q_OBJECT
public:
    explicit TTytulUbezpieczenia(QWidget* owner = nullptr);

    QLineEdit* KodEdit;
    QToolButton* PodmiotPodstawowyButton;
    QToolButton* UstalonePrawoButton;
    QToolButton* NiepelnosprawnoscButton;

    QString KodPodmiotu() const;
    QString UstalonePrawo() const;
    QString Niepelnosprawnosc() const;
    void UstawKodPodmiotu(const QString& kod);
    void UstawUstalonePrawo(const QString& kod);
    void UstawNiepelnosprawnosc(const QString& kod);

public Q_SLOTS:
    // The pick of the list numbered by the button's tag (7, 14 or 15).
    void WyborClick(int lista);

protected:
    void changeEvent(QEvent* event) override;

private:
    void UstawDostepnosc();
};
