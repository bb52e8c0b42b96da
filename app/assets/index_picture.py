#!/usr/bin/env python3
"""Rewrites an 8-bit RGBA PAM picture as a picture of at most 256 colours, when it has no more.

    index_picture.py IN.pam OUT.pam

OUT is a stream of two PAM images (netpbm allows several in one file): the colour table, a
COUNT x 1 RGB_ALPHA image, then the picture's WIDTH x HEIGHT GRAYSCALE image of indices into it. A
quarter of the bytes for the same pixels (AssetPicture shows it as an indexed image). A picture of
more colours is written unchanged."""
import sys


def read_pam(data):
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in data[3:end].split(b"\n")[:-2] if b" " in line)
    width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    if data[:3] != b"P7\n" or int(fields[b"DEPTH"]) != 4 or int(fields[b"MAXVAL"]) != 255:
        sys.exit(f"{sys.argv[1]}: not an 8-bit RGBA PAM picture")
    pixels = data[end:end + width * height * 4]
    if len(pixels) != width * height * 4:
        sys.exit(f"{sys.argv[1]}: pixels cut short")
    return width, height, pixels


def header(width, height, depth, tuple_type):
    return f"P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH {depth}\nMAXVAL 255\nTUPLTYPE {tuple_type}\nENDHDR\n".encode()


def main():
    source, target = sys.argv[1], sys.argv[2]
    data = open(source, "rb").read()
    width, height, pixels = read_pam(data)
    colours = {}
    indices = bytearray(width * height)
    for i in range(width * height):
        colour = pixels[4 * i:4 * i + 4]
        index = colours.setdefault(colour, len(colours))
        if index > 255:
            open(target, "wb").write(data)
            return
        indices[i] = index
    table = b"".join(colours)  # in the order of first appearance
    open(target, "wb").write(header(len(colours), 1, 4, "RGB_ALPHA") + table +
                             header(width, height, 1, "GRAYSCALE") + bytes(indices))


main()
