#pragma once

#include <cstdint>

#include <QByteArray>
#include <QSize>

// What the structure of a PNG file tells without decoding a pixel.

// Bytes from the start of a file that hold the signature and the header chunk.
inline constexpr int kPngHeaderBytes = 24;

// Whether bytes start with the eight bytes every PNG file starts with.
bool HasPngSignature(const QByteArray& bytes);

// The size the header chunk declares, when head starts with the PNG signature followed by a
// header chunk; invalid otherwise (or for a side of 0).
QSize PngHeaderSize(const QByteArray& head);

// The declared size when the file is whole: the signature, the header chunk first, at least
// one data chunk, the end chunk, every chunk inside the file and its check value right (bytes
// after the end chunk are ignored, as decoders do). Invalid otherwise.
QSize WholePngSize(const QByteArray& file);

// The check value of a chunk: the CRC-32 of its type and data.
uint32_t PngChunkCrc(const QByteArray& typeAndData);
