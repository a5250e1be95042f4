// Decoding one thumbnail on a worker thread: the thumbnail decoding order of
// the picture module at the cell size. Safe to call from several threads at
// once; it touches no window and no shared state but the picture workers.
#pragma once

#include <QImage>
#include <QString>
#include <atomic>

namespace zor {

class PictureWorkers;

// The picture of file for a cell of side size; a null image when the file
// cannot be decoded (a picture worker that died or took too long included),
// or when cancelled is set before a long drawing is done.
QImage DecodeThumbnail(const QString& file, int size, PictureWorkers& workers, const std::atomic<bool>& cancelled);

// True when the file's kind is drawn by the picture workers (SVG and the
// general library's formats), from its name alone.
bool ThumbnailUsesWorkers(const QString& file);

}  // namespace zor
