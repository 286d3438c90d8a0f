#!/usr/bin/env python3
# What the X server shows of a window (or the root): xgrab.py WINDOW|root OUT.png. Xlib through ctypes, PNG by zlib.
import ctypes, ctypes.util, os, struct, sys, zlib
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]
class Attr(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int)] + \
               [("pad%d" % i, ctypes.c_long) for i in range(32)]
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
d = x.XOpenDisplay(None)
win = x.XDefaultRootWindow(d) if sys.argv[1] == "root" else int(sys.argv[1], 0)
a = Attr(); x.XGetWindowAttributes(d, win, ctypes.byref(a))
img = x.XGetImage(d, win, 0, 0, a.width, a.height, 0xFFFFFFFF, 2).contents
w, h, bpl = img.width, img.height, img.bytes_per_line
raw = ctypes.string_at(img.data, bpl * h)
def row(y):
    r = raw[y * bpl:y * bpl + w * 4]; out = bytearray(w * 3)
    out[0::3] = r[2::4]; out[1::3] = r[1::4]; out[2::3] = r[0::4]
    return b"\0" + bytes(out)
rows = b"".join(row(y) for y in range(h))
def chunk(t, c): return struct.pack(">I", len(c)) + t + c + struct.pack(">I", zlib.crc32(t + c) & 0xFFFFFFFF)
open(sys.argv[2], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))
