# Reads a page as a plain (P2) PGM picture and prints one line per band of rows holding ink
# (a pixel darker than mid-grey), top to bottom, as "TOP BOTTOM LEFT RIGHT" in pixels, then
# "width W".
NR == 1 || /^#/ { next }
!width { width = $1; height = $2; next }
!maxval { maxval = $1; next }
{
    for (i = 1; i <= NF; i++) {
        x = n % width
        y = int(n / width)
        n++
        if ($i >= maxval / 2)
            continue
        if (!(y in left) || x < left[y])
            left[y] = x
        if (!(y in right) || x > right[y])
            right[y] = x
    }
}
END {
    for (y = 0; y <= height; y++) {
        if (y < height && (y in left)) {
            if (!inBand) {
                inBand = 1
                top = y
                bandLeft = left[y]
                bandRight = right[y]
            }
            bandLeft = left[y] < bandLeft ? left[y] : bandLeft
            bandRight = right[y] > bandRight ? right[y] : bandRight
        } else if (inBand) {
            inBand = 0
            print top, y - 1, bandLeft, bandRight
        }
    }
    print "width", width
}
