#!/usr/bin/env python3
# By hand: writes hostile files for every reader into the current folder (settings, property lists, layouts,
# pictures, fonts), for run-with.sh: tests/data/hostile/make-hostile-files.py
import struct, sys, os, zlib
def plist(body): return '<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">'+body+'</plist>'
def deep_xml(depth, leaf='<integer>1</integer>', o='<array>', c='</array>'):
    return o*depth + leaf + c*depth
def bplist_deep(depth):
    # object 0..depth-1: arrays of one element ref to next; last: int 1
    n = depth+1
    refsize = 1 if n < 256 else (2 if n < 65536 else 4)
    objs=[]
    for i in range(depth):
        objs.append(bytes([0xA1]) + (i+1).to_bytes(refsize,'big'))
    objs.append(bytes([0x10, 1]))
    out = bytearray(b'bplist00'); offs=[]
    for o in objs: offs.append(len(out)); out+=o
    offstart=len(out)
    offsize = 1 if offstart<256 else (2 if offstart<65536 else 4)
    for x in offs: out += x.to_bytes(offsize,'big')
    out += bytes(6) + bytes([offsize, refsize]) + n.to_bytes(8,'big') + (0).to_bytes(8,'big') + offstart.to_bytes(8,'big')
    return bytes(out)
def bplist_bigint():
    # dict {isuseBomb: 16-byte int}
    objs=[bytes([0xD1,1,2]), bytes([0x59])+b'isuseBomb', bytes([0x14])+ (2**64).to_bytes(16,'big')]
    out=bytearray(b'bplist00'); offs=[]
    for o in objs: offs.append(len(out)); out+=o
    offstart=len(out)
    for x in offs: out += bytes([x])
    out += bytes(6)+bytes([1,1])+(3).to_bytes(8,'big')+(0).to_bytes(8,'big')+offstart.to_bytes(8,'big')
    return bytes(out)
def png_header(w,h):
    def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
    ihdr = struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)
    # a small IDAT of zeros for the first rows only
    raw = zlib.compress(b'\0'*min(1+4*w,100000)*4)
    return b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',ihdr)+chunk(b'IDAT',raw)+chunk(b'IEND',b'')
w=lambda name,data: open(name,'wb').write(data if isinstance(data,bytes) else data.encode())
w('settings_deep_xml.plist', plist('<dict><key>isuseBomb</key>'+deep_xml(25000)+'</dict>'))
w('settings_deep_bin.plist', bplist_deep(25000))
w('settings_bigint.plist', plist('<dict><key>isuseBomb</key><integer>18446744073709551616</integer><key>x</key><integer>99999999999999999999999</integer></dict>'))
w('settings_bigint_bin.plist', bplist_bigint())
w('settings_dictdeep.plist', plist(deep_xml(20000,'<integer>1</integer>','<dict><key>k</key>','</dict>')))
w('pic_deep.xml', plist('<dict><key>candy</key>'+deep_xml(30000,'<string>x</string>')+'</dict>'))
w('pic_bigint.xml', plist('<dict><key>candy</key><array><integer>18446744073709551616</integer></array><key>public</key><array/><key>ui</key><array/><key>map</key><array/></dict>'))
w('sql_deep.xml', plist(deep_xml(30000)))
w('sql_bigint.xml', plist('<array><integer>99999999999999999999999</integer></array>'))
w('particle_deep.plist', plist('<dict><key>maxParticles</key>'+deep_xml(30000)+'</dict>'))
w('particle_bigint.plist', plist('<dict><key>maxParticles</key><integer>18446744073709551617</integer></dict>'))
w('particle_deep_bin.plist', bplist_deep(30000))
w('layout_deep_small.csb', '{"root": ' + '['*400000 + ']'*400000 + '}')
w('layout_deepobj.csb', '{"root": ' + '{"a":'*150000 + '1' + '}'*150000 + '}')
w('layout_bignum.csb', '{"root": {"type": "node", "name": "x", "tag": 99999999999999999999999, "x": 1e400}}')
w('png_bomb.png', png_header(60000, 60000))
w('png_wide.png', png_header(2**31-1, 1))
w('empty', b'')
w('garbage.ttf', os.urandom(5000))
