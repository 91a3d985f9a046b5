#pragma once

#include <QImage>
#include <QString>

#include "skins/skin_model.h"

// Draws a background, marker or menu picture from the steps of its description, in order:
//   Fill=colour
//   Rect=x,y,w,h,colour[,radius]          filled, anti-aliased corners
//   Frame=x,y,w,h,colour[,radius]         one-pixel outline inside the rectangle
//   Gradient=x,y,w,h,top colour,bottom colour
//   Text=x,centre y,left|centre|right,pixel size,normal|bold,colour,text
// At scale 2 the picture is drawn at twice its size, for high-density screens.
bool PaintPicture(const PictureDef& picture, const SkinModel& skin, QImage* out, QString* error,
                  int scale = 1);
