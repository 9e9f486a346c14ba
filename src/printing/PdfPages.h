#pragma once

#include "printing/PageSetup.h"

#include <QFont>
#include <QPageRanges>

#include <functional>
#include <optional>

class QPainter;

namespace pekova {

QFont printFont(int pixels, bool isBold = false);

/// Told of every page before it is made; false cancels the print.
using PrintProgress = std::function<bool(int page, int pageCount)>;
/// Paints one page, counted from 0, into the area between the margins.
using PagePainter = std::function<void(QPainter& painter, const QRectF& area, int page)>;

/// A PDF of painted pages, each with the footer. Empty when cancelled.
std::optional<QByteArray> paintPdf(const PageSetup& setup, int pageCount, const PagePainter& paintPage,
                                   const PrintProgress& progress = {});

/// Adds the footer to every page of a PDF that was made elsewhere with this setup, and puts them in its order. Its text
/// stays text.
QByteArray addFooters(const QByteArray& pdf, const PageSetup& setup);

/// The pages of a PDF in the ranges, counted from 1, or all of them when there are none, as they are, from the first or
/// from the last.
QByteArray pdfPages(const QByteArray& pdf, const QPageRanges& ranges, bool isLastPageFirst);

} // namespace pekova
