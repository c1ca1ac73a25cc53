#pragma once
// Every text the windows of ui/ and the main window show the user, in one place. The runs' own
// words (titles, questions, failures) are the logic's and live with it.

#include <QString>
#include <cstdint>

namespace zelvorn::view_texts {

// Buttons more than one window shows.
QString cancelButton();

// The message box and the questions asked in it.
QString yesButton();
QString noButton();

// The question window with four answers.
QString questionTitle();
QString questionYes();
QString questionNo();
QString questionYesToAll();

// The new folder window.
QString newFolderTitle();
QString newFolderPrompt();
QString newFolderSet();

// The version window.
QString versionTitle(const QString& program);
QString versionLine(const QString& version);
QString latestInfoFrom();
QString obtainIt();

// The progress window: its row headings, its bar, its values.
QString pairHeading();
QString fileNameHeading();
QString doneBytesHeading();
QString rateHeading();
QString timeLeftHeading();
QString progressBarName();
QString perSecond(const QString& size);
QString calculating();
QString readingBack(const QString& fileName);
QString aboutSeconds(int64_t seconds);
QString aboutMinutes(int64_t minutes);
QString aboutMinutesSeconds(int64_t minutes, int64_t seconds);
QString aboutHours(int64_t hours);
QString aboutHoursMinutes(int64_t hours, int64_t minutes);

// The main window's names for screen readers.
QString sourceSide();
QString destinationSide();
QString driveListName(const QString& side);
QString folderListName(const QString& side);
QString fileListName(const QString& side);
QString movieListName();
QString statusName();

}  // namespace zelvorn::view_texts
