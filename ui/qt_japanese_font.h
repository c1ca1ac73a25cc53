#pragma once
// Every caption is Japanese: without a font that covers Japanese, each shows as empty boxes; with one
// that is not the application's font, the digits and Latin letters among them come in another design.

#include <QString>
#include <QStringList>

namespace zelvorn {

// What standard error is told when none of the installed font families covers Japanese, naming a
// package to install; nothing when one does.
QString japaneseFontNote(const QStringList& familiesCoveringJapanese);

// The family the application's font takes, so that one design draws every character: the current
// one where it covers Japanese, else a proportional Gothic that the package may bring, else the first
// that covers Japanese; nothing when none does.
QString japaneseFontFamily(const QString& current, const QStringList& familiesCoveringJapanese);

// Gives the application's font that family, at its size, before any window is made; where no font
// covers Japanese, writes the note to standard error once the event loop runs.
void useJapaneseFont();

}  // namespace zelvorn
