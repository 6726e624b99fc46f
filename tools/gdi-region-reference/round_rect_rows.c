/* Prints the rows of the region GDI makes for a rounded rectangle, one line
 * per band: "top bottom left right" (bottom and right exclusive). Built for
 * Windows and run under Wine, it gives the reference the Linux window's
 * outline is tested against. Arguments: left top right bottom width height. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  if (argc != 7) return 2;
  HRGN region = CreateRoundRectRgn(atoi(argv[1]), atoi(argv[2]), atoi(argv[3]), atoi(argv[4]),
                                   atoi(argv[5]), atoi(argv[6]));
  DWORD size = GetRegionData(region, 0, NULL);
  RGNDATA *data = malloc(size);
  if (region == NULL || data == NULL || GetRegionData(region, size, data) != size) return 1;
  const RECT *rects = (const RECT *)data->Buffer;
  for (DWORD i = 0; i < data->rdh.nCount; ++i)
    printf("%ld %ld %ld %ld\n", rects[i].top, rects[i].bottom, rects[i].left, rects[i].right);
  free(data);
  DeleteObject(region);
  return 0;
}
