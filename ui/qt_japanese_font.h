#pragma once
// Every caption is Japanese: without a font that covers Japanese, each shows as empty boxes.

#include <QString>
#include <QStringList>

namespace zelvorn {

// What standard error is told when none of the installed font families covers Japanese, naming a
// package to install; nothing when one does.
QString japaneseFontNote(const QStringList& familiesCoveringJapanese);

// Looks at the installed fonts once the event loop runs, so that the window is not kept waiting,
// and writes the note to standard error if one is due.
void noteMissingJapaneseFontLater();

}  // namespace zelvorn
