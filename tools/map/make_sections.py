#!/usr/bin/env python3
"""Draws the four map section designs, the start area below section 1 and sections.json.

The level nodes are chosen first; the road is a Catmull-Rom curve through them, so every node
sits on the road by construction. Every section starts and ends with the road running straight
up at x = 540 over a bridge and a stream that is identical in all designs, so the sections join
in any order. Run from anywhere: python3 assets/map/make_sections.py
"""
import json, math, os, random, re

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
HERE = os.path.join(ASSETS, 'map')
SPRITES = os.path.join(ASSETS, 'sprites')
W, H = 1080, 2048
PAD_H = 1100
NODE_R = 60
# Stars above a node, bottom-left origin offsets: (dx, dy, size, rotation in degrees)
STARS = [(-54, 66, 56, 18), (0, 82, 60, 0), (54, 66, 56, -18)]
WATER = 64        # stream half at each end of a section
SHORE = 16
BRIDGE = 120      # bridge length into each section

# Node centres, bottom-left origin, level 1 first. Designs 2 and 4 are mirror images of the
# patterns with small changes, so the four sections do not repeat one shape.
PATTERN_A = [(560, 220), (740, 270), (905, 330), (860, 510), (680, 560), (500, 610), (320, 660), (160, 740),
             (200, 925), (380, 975), (560, 1025), (740, 1075), (905, 1135), (860, 1320), (680, 1370),
             (500, 1420), (320, 1470), (160, 1530), (220, 1715), (400, 1790)]
PATTERN_B = [(520, 230), (340, 290), (175, 370), (230, 555), (410, 605), (590, 650), (770, 700), (915, 790),
             (880, 975), (700, 1015), (520, 1060), (340, 1110), (175, 1190), (220, 1375), (400, 1425),
             (580, 1470), (760, 1520), (915, 1610), (860, 1790), (680, 1830)]

def mirror(ns):
    return [(W - x, y) for x, y in ns]

THEMES = {
    1: dict(name='meadow', nodes=PATTERN_A, ground=('#B9E38F', '#9ED374'), patch='#C9EBA3', patch2='#8FC766',
            road='#F7E6BC', edge='#D9B677', dash='#FFFFFF'),
    2: dict(name='beach', nodes=PATTERN_B, ground=('#FBE7B5', '#F6D894'), patch='#FFF1CF', patch2='#EFCB80',
            road='#FFFFFF', edge='#E5C587', dash='#F6D894'),
    3: dict(name='forest', nodes=mirror(PATTERN_A), ground=('#83C26B', '#6BAF58'), patch='#93CD7A', patch2='#5E9F4E',
            road='#EBCB94', edge='#B58A53', dash='#FFF3DA'),
    4: dict(name='snow', nodes=mirror(PATTERN_B), ground=('#EEF5FC', '#DCE9F6'), patch='#FFFFFF', patch2='#CDDDEE',
            road='#D3E4F5', edge='#9AB6D6', dash='#FFFFFF'),
}

# ---------------------------------------------------------------- geometry

def catmull(points):
    segs = []
    for i in range(1, len(points) - 2):
        p0, p1, p2, p3 = points[i - 1], points[i], points[i + 1], points[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append((p1, c1, c2, p2))
    return segs

def bez(seg, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = seg
    u = 1 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)

def sample(segs, n=60):
    return [bez(s, k / n) for s in segs for k in range(n)] + [segs[-1][3]]

def path_d(segs):
    d = f'M{segs[0][0][0]:.1f} {segs[0][0][1]:.1f}'
    for _, c1, c2, p in segs:
        d += f' C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p[0]:.1f} {p[1]:.1f}'
    return d

def road_segments(nodes_up, height):
    """The road in SVG coordinates (y down) from the bottom bridge through the nodes to the top one."""
    svg_nodes = [(x, height - y) for x, y in nodes_up]
    wp = [(540, height + 300), (540, height), (540, height - BRIDGE)] + svg_nodes + [(540, BRIDGE), (540, 0), (540, -300)]
    return catmull(wp)

def layout_faults(nodes_up):
    bad = []
    for i, (x, y) in enumerate(nodes_up):
        if not (90 <= x <= W - 90 and 120 <= y <= H - 110):
            bad.append(f'node {i + 1} too near an edge')
        for j, (u, v) in enumerate(nodes_up):
            if j == i:
                continue
            if j > i and math.hypot(x - u, y - v) < 2 * NODE_R + 30:
                bad.append(f'nodes {i + 1} and {j + 1} too close')
            for sx, sy, ss, _ in STARS:
                if math.hypot(x + sx - u, y + sy - v) < NODE_R + ss / 2 + 6:
                    bad.append(f'a star of node {i + 1} covers node {j + 1}')
    return bad

# ---------------------------------------------------------------- drawing helpers

def ground(th, rnd, height, top_band=True, bottom_band=True):
    g0, g1 = th['ground']
    out = [f'<defs><linearGradient id="gr" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{g0}"/>'
           f'<stop offset="1" stop-color="{g1}"/></linearGradient></defs>',
           f'<rect width="{W}" height="{height}" fill="url(#gr)"/>']
    # soft patches give the ground some texture without noise
    for _ in range(int(height / 110)):
        x, y = rnd.uniform(-60, W + 60), rnd.uniform(WATER + 80, height - WATER - 80)
        rx, ry = rnd.uniform(70, 190), rnd.uniform(30, 70)
        col = th['patch'] if rnd.random() < 0.6 else th['patch2']
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx:.0f}" ry="{ry:.0f}" fill="{col}" fill-opacity="0.55"/>')
    return out

def stream(y0, up):
    """Half of the stream that runs across every joint; up=True draws the top half."""
    ys = 0 if up else y0 - WATER
    shore_y = WATER if up else y0 - WATER - SHORE
    out = [f'<rect x="0" y="{shore_y}" width="{W}" height="{SHORE}" fill="#F3E2B3"/>',
           f'<rect x="0" y="{ys}" width="{W}" height="{WATER}" fill="#7FCDEB"/>']
    edge = WATER if up else y0 - WATER
    out.append(f'<rect x="0" y="{edge - (6 if up else 0)}" width="{W}" height="6" fill="#A6DEF2"/>')
    # ripples kept away from the joint line so the two halves meet cleanly
    for i in range(9):
        x = 40 + i * 120 + (30 if up else 90)
        y = (WATER * 0.5) if up else (y0 - WATER * 0.5)
        out.append(f'<path d="M{x} {y:.0f} q15 -8 30 0 t30 0" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>')
    return out

def bridge(y_from, y_to):
    a, b = min(y_from, y_to), max(y_from, y_to)
    out = [f'<rect x="478" y="{a}" width="124" height="{b - a}" fill="#B9824A"/>']
    y = a + 4
    while y < b - 4:
        out.append(f'<rect x="484" y="{y}" width="112" height="18" rx="3" fill="#D9A56A"/>')
        y += 24
    out += [f'<rect x="468" y="{a}" width="14" height="{b - a}" rx="6" fill="#8F5E2E"/>',
            f'<rect x="598" y="{a}" width="14" height="{b - a}" rx="6" fill="#8F5E2E"/>']
    return out

def road(th, d):
    return [f'<path d="{d}" fill="none" stroke="#1E2140" stroke-opacity="0.12" stroke-width="104" stroke-linecap="round" transform="translate(0 8)"/>',
            f'<path d="{d}" fill="none" stroke="{th["edge"]}" stroke-width="100" stroke-linecap="round"/>',
            f'<path d="{d}" fill="none" stroke="{th["road"]}" stroke-width="80" stroke-linecap="round"/>',
            f'<path d="{d}" fill="none" stroke="{th["dash"]}" stroke-opacity="0.9" stroke-width="10" stroke-dasharray="26 30" stroke-linecap="round"/>']

def shadow(x, y, rx):
    return f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx:.0f}" ry="{rx * 0.28:.0f}" fill="#1E2140" fill-opacity="0.14"/>'

# ---------------------------------------------------------------- decorations (x, y = foot point)

def tree(x, y, s, c1='#5DB55A', c2='#7ACB6A'):
    return (shadow(x, y, 44 * s) + f'<rect x="{x - 8 * s:.0f}" y="{y - 44 * s:.0f}" width="{16 * s:.0f}" height="{44 * s:.0f}" rx="{5 * s:.0f}" fill="#A0683A"/>'
            f'<circle cx="{x:.0f}" cy="{y - 78 * s:.0f}" r="{48 * s:.0f}" fill="{c1}"/>'
            f'<circle cx="{x - 14 * s:.0f}" cy="{y - 92 * s:.0f}" r="{26 * s:.0f}" fill="{c2}"/>')

def bush(x, y, s, c1='#5DB55A', c2='#78C96A'):
    return (shadow(x, y, 46 * s) + f'<circle cx="{x - 26 * s:.0f}" cy="{y - 20 * s:.0f}" r="{24 * s:.0f}" fill="{c1}"/>'
            f'<circle cx="{x + 24 * s:.0f}" cy="{y - 18 * s:.0f}" r="{22 * s:.0f}" fill="{c1}"/>'
            f'<circle cx="{x:.0f}" cy="{y - 32 * s:.0f}" r="{28 * s:.0f}" fill="{c2}"/>')

def flowers(x, y, s, col):
    out = []
    for dx, dy in ((-22, 4), (0, -10), (22, 6), (8, 16)):
        cx, cy = x + dx * s, y + dy * s
        for k in range(5):
            a = k * 2 * math.pi / 5
            out.append(f'<circle cx="{cx + 7 * s * math.cos(a):.1f}" cy="{cy + 7 * s * math.sin(a):.1f}" r="{5 * s:.1f}" fill="{col}"/>')
        out.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{4 * s:.1f}" fill="#FFD95E"/>')
    return ''.join(out)

def rock(x, y, s, c='#B7BDCB', snow=False):
    top = f'<path d="M{x - 28 * s:.0f} {y - 26 * s:.0f} Q{x:.0f} {y - 52 * s:.0f} {x + 30 * s:.0f} {y - 24 * s:.0f} Q{x:.0f} {y - 34 * s:.0f} {x - 28 * s:.0f} {y - 26 * s:.0f} Z" fill="#FFFFFF"/>' if snow else ''
    return (shadow(x, y, 40 * s) + f'<path d="M{x - 40 * s:.0f} {y:.0f} Q{x - 40 * s:.0f} {y - 40 * s:.0f} {x - 6 * s:.0f} {y - 44 * s:.0f} Q{x + 38 * s:.0f} {y - 44 * s:.0f} {x + 40 * s:.0f} {y:.0f} Z" fill="{c}"/>'
            f'<path d="M{x - 24 * s:.0f} {y - 26 * s:.0f} Q{x - 14 * s:.0f} {y - 38 * s:.0f} {x:.0f} {y - 38 * s:.0f}" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="{5 * s:.0f}" stroke-linecap="round"/>' + top)

def pond(x, y, s):
    return (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{100 * s:.0f}" ry="{50 * s:.0f}" fill="#F3E2B3"/>'
            f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{90 * s:.0f}" ry="{42 * s:.0f}" fill="#7FCDEB"/>'
            f'<path d="M{x - 40 * s:.0f} {y - 6 * s:.0f} q15 -7 30 0" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>'
            f'<ellipse cx="{x + 40 * s:.0f}" cy="{y + 10 * s:.0f}" rx="{16 * s:.0f}" ry="{8 * s:.0f}" fill="#5DB55A"/>')

def pine(x, y, s, c1='#3F8E4A', c2='#4FA65A', snow=False):
    out = [shadow(x, y, 40 * s), f'<rect x="{x - 8 * s:.0f}" y="{y - 30 * s:.0f}" width="{16 * s:.0f}" height="{30 * s:.0f}" fill="#8A5A32"/>']
    for k, (w, top, bot) in enumerate(((52, 120, 26), (42, 160, 70), (30, 196, 112))):
        out.append(f'<path d="M{x - w * s:.0f} {y - bot * s:.0f} L{x:.0f} {y - top * s:.0f} L{x + w * s:.0f} {y - bot * s:.0f} Z" fill="{c1 if k % 2 == 0 else c2}" stroke="{c1 if k % 2 == 0 else c2}" stroke-width="{8 * s:.0f}" stroke-linejoin="round"/>')
        if snow:
            out.append(f'<path d="M{x - w * 0.45 * s:.0f} {y - (top - (top - bot) * 0.45) * s:.0f} L{x:.0f} {y - top * s:.0f} L{x + w * 0.45 * s:.0f} {y - (top - (top - bot) * 0.45) * s:.0f} Q{x:.0f} {y - (top - (top - bot) * 0.3) * s:.0f} {x - w * 0.45 * s:.0f} {y - (top - (top - bot) * 0.45) * s:.0f} Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="{6 * s:.0f}" stroke-linejoin="round"/>')
    return ''.join(out)

def mushroom(x, y, s):
    return (shadow(x, y, 22 * s) + f'<rect x="{x - 8 * s:.0f}" y="{y - 26 * s:.0f}" width="{16 * s:.0f}" height="{26 * s:.0f}" rx="{6 * s:.0f}" fill="#FFF3DA"/>'
            f'<path d="M{x - 28 * s:.0f} {y - 22 * s:.0f} Q{x - 28 * s:.0f} {y - 56 * s:.0f} {x:.0f} {y - 56 * s:.0f} Q{x + 28 * s:.0f} {y - 56 * s:.0f} {x + 28 * s:.0f} {y - 22 * s:.0f} Z" fill="#F2645A"/>'
            f'<circle cx="{x - 10 * s:.0f}" cy="{y - 40 * s:.0f}" r="{5 * s:.0f}" fill="#FFFFFF"/><circle cx="{x + 12 * s:.0f}" cy="{y - 34 * s:.0f}" r="{4 * s:.0f}" fill="#FFFFFF"/>')

def log(x, y, s):
    return (shadow(x, y, 50 * s) + f'<rect x="{x - 50 * s:.0f}" y="{y - 34 * s:.0f}" width="{100 * s:.0f}" height="{32 * s:.0f}" rx="{16 * s:.0f}" fill="#A0683A"/>'
            f'<ellipse cx="{x + 44 * s:.0f}" cy="{y - 18 * s:.0f}" rx="{12 * s:.0f}" ry="{16 * s:.0f}" fill="#E3B47C"/>'
            f'<ellipse cx="{x + 44 * s:.0f}" cy="{y - 18 * s:.0f}" rx="{5 * s:.0f}" ry="{7 * s:.0f}" fill="none" stroke="#A0683A" stroke-width="3"/>')

def palm(x, y, s):
    out = [shadow(x + 20 * s, y, 50 * s),
           f'<path d="M{x:.0f} {y:.0f} Q{x - 6 * s:.0f} {y - 70 * s:.0f} {x + 22 * s:.0f} {y - 140 * s:.0f}" fill="none" stroke="#B98A55" stroke-width="{16 * s:.0f}" stroke-linecap="round"/>']
    cx, cy = x + 22 * s, y - 140 * s
    for a, l in ((-160, 70), (-120, 62), (-60, 62), (-20, 70), (30, 50), (150, 50)):
        r = math.radians(a)
        ex, ey = cx + l * s * math.cos(r), cy + l * s * math.sin(r) + 24 * s
        mx, my = cx + l * 0.55 * s * math.cos(r), cy + l * 0.55 * s * math.sin(r) - 10 * s
        out.append(f'<path d="M{cx:.0f} {cy:.0f} Q{mx:.0f} {my:.0f} {ex:.0f} {ey:.0f}" fill="none" stroke="#4FB45F" stroke-width="{20 * s:.0f}" stroke-linecap="round"/>')
    out.append(f'<circle cx="{cx - 6 * s:.0f}" cy="{cy + 6 * s:.0f}" r="{8 * s:.0f}" fill="#8A5A32"/><circle cx="{cx + 8 * s:.0f}" cy="{cy + 8 * s:.0f}" r="{8 * s:.0f}" fill="#8A5A32"/>')
    return ''.join(out)

def umbrella(x, y, s):
    return (shadow(x, y + 4, 60 * s) + f'<line x1="{x:.0f}" y1="{y:.0f}" x2="{x:.0f}" y2="{y - 100 * s:.0f}" stroke="#8A90A6" stroke-width="{6 * s:.0f}"/>'
            f'<path d="M{x - 70 * s:.0f} {y - 92 * s:.0f} Q{x:.0f} {y - 170 * s:.0f} {x + 70 * s:.0f} {y - 92 * s:.0f} Z" fill="#F2645A"/>'
            f'<path d="M{x - 24 * s:.0f} {y - 92 * s:.0f} Q{x:.0f} {y - 165 * s:.0f} {x + 24 * s:.0f} {y - 92 * s:.0f} Z" fill="#FFFFFF"/>'
            f'<rect x="{x + 14 * s:.0f}" y="{y - 24 * s:.0f}" width="{80 * s:.0f}" height="{30 * s:.0f}" rx="{8 * s:.0f}" fill="#5DAEFA"/>'
            f'<rect x="{x + 14 * s:.0f}" y="{y - 16 * s:.0f}" width="{80 * s:.0f}" height="{8 * s:.0f}" fill="#FFFFFF" fill-opacity="0.7"/>')

def starfish(x, y, s, col='#FF8C4F'):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = (20 if i % 2 == 0 else 9) * s
        pts.append(f'{x + r * math.cos(a):.1f},{y + r * math.sin(a):.1f}')
    return f'<polygon points="{" ".join(pts)}" fill="{col}" stroke="{col}" stroke-width="{5 * s:.1f}" stroke-linejoin="round"/>'

def shell(x, y, s):
    return (f'<path d="M{x - 18 * s:.0f} {y:.0f} Q{x - 20 * s:.0f} {y - 26 * s:.0f} {x:.0f} {y - 28 * s:.0f} Q{x + 20 * s:.0f} {y - 26 * s:.0f} {x + 18 * s:.0f} {y:.0f} Z" fill="#FFD1C7"/>'
            f'<path d="M{x:.0f} {y:.0f} V{y - 24 * s:.0f} M{x - 9 * s:.0f} {y:.0f} L{x - 5 * s:.0f} {y - 22 * s:.0f} M{x + 9 * s:.0f} {y:.0f} L{x + 5 * s:.0f} {y - 22 * s:.0f}" stroke="#F2A093" stroke-width="{3 * s:.0f}"/>')

def lagoon(x, y, s):
    return (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{130 * s:.0f}" ry="{60 * s:.0f}" fill="#FFF1CF"/>'
            f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{118 * s:.0f}" ry="{50 * s:.0f}" fill="#6CCBE8"/>'
            f'<ellipse cx="{x:.0f}" cy="{y - 4 * s:.0f}" rx="{80 * s:.0f}" ry="{28 * s:.0f}" fill="#8FDCF0"/>'
            f'<path d="M{x - 50 * s:.0f} {y - 10 * s:.0f} q15 -7 30 0 t30 0" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="5" stroke-linecap="round"/>')

def snowman(x, y, s):
    return (shadow(x, y, 40 * s) + f'<circle cx="{x:.0f}" cy="{y - 34 * s:.0f}" r="{36 * s:.0f}" fill="#FFFFFF" stroke="#CDDDEE" stroke-width="4"/>'
            f'<circle cx="{x:.0f}" cy="{y - 88 * s:.0f}" r="{26 * s:.0f}" fill="#FFFFFF" stroke="#CDDDEE" stroke-width="4"/>'
            f'<circle cx="{x - 9 * s:.0f}" cy="{y - 94 * s:.0f}" r="{4 * s:.0f}" fill="#33365C"/><circle cx="{x + 9 * s:.0f}" cy="{y - 94 * s:.0f}" r="{4 * s:.0f}" fill="#33365C"/>'
            f'<path d="M{x:.0f} {y - 86 * s:.0f} L{x + 22 * s:.0f} {y - 82 * s:.0f} L{x:.0f} {y - 80 * s:.0f} Z" fill="#FF8C4F"/>'
            f'<rect x="{x - 30 * s:.0f}" y="{y - 66 * s:.0f}" width="{60 * s:.0f}" height="{12 * s:.0f}" rx="{6 * s:.0f}" fill="#F2645A"/>'
            f'<rect x="{x - 20 * s:.0f}" y="{y - 130 * s:.0f}" width="{40 * s:.0f}" height="{20 * s:.0f}" rx="{4 * s:.0f}" fill="#6A58EA"/>'
            f'<rect x="{x - 28 * s:.0f}" y="{y - 114 * s:.0f}" width="{56 * s:.0f}" height="{8 * s:.0f}" rx="{4 * s:.0f}" fill="#6A58EA"/>')

def ice(x, y, s):
    return (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{110 * s:.0f}" ry="{48 * s:.0f}" fill="#BFE3F5"/>'
            f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{110 * s:.0f}" ry="{48 * s:.0f}" fill="none" stroke="#FFFFFF" stroke-width="8"/>'
            f'<path d="M{x - 50 * s:.0f} {y - 14 * s:.0f} l40 -10 M{x + 10 * s:.0f} {y + 12 * s:.0f} l34 -10" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>')

def igloo(x, y, s):
    return (shadow(x, y, 80 * s) + f'<path d="M{x - 80 * s:.0f} {y:.0f} A{80 * s:.0f} {72 * s:.0f} 0 0 1 {x + 80 * s:.0f} {y:.0f} Z" fill="#FFFFFF" stroke="#CDDDEE" stroke-width="4"/>'
            f'<path d="M{x - 70 * s:.0f} {y - 30 * s:.0f} H{x + 70 * s:.0f} M{x - 50 * s:.0f} {y - 56 * s:.0f} H{x + 50 * s:.0f} M{x - 20 * s:.0f} {y - 72 * s:.0f} V{y - 56 * s:.0f} M{x + 30 * s:.0f} {y - 56 * s:.0f} V{y - 30 * s:.0f} M{x - 40 * s:.0f} {y - 30 * s:.0f} V{y:.0f}" stroke="#CDDDEE" stroke-width="4"/>'
            f'<path d="M{x - 26 * s:.0f} {y:.0f} V{y - 20 * s:.0f} A{26 * s:.0f} {26 * s:.0f} 0 0 1 {x + 26 * s:.0f} {y - 20 * s:.0f} V{y:.0f} Z" fill="#7F9CC0"/>')

def snowflakes(rnd, height, n):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(WATER + 40, height - WATER - 40)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.uniform(3, 7):.1f}" fill="#FFFFFF" fill-opacity="0.9"/>')
    return out

DECOR = {
    'meadow': [(tree, 60, 5), (bush, 50, 5), (lambda x, y, s: flowers(x, y, s, '#FF8FB1'), 30, 4), (lambda x, y, s: flowers(x, y, s, '#FFFFFF'), 30, 4),
               (rock, 40, 2), (pond, 100, 1)],
    'beach': [(palm, 70, 5), (umbrella, 70, 2), (starfish, 22, 4), (shell, 20, 4), (rock, 40, 2), (lagoon, 130, 1),
              (lambda x, y, s: starfish(x, y, s, '#F2645A'), 22, 2)],
    'forest': [(pine, 56, 8), (lambda x, y, s: tree(x, y, s, '#4C9E4F', '#62B45E'), 58, 3), (mushroom, 28, 4), (log, 52, 2),
               (lambda x, y, s: bush(x, y, s, '#4C9E4F', '#62B45E'), 48, 3)],
    'snow': [(lambda x, y, s: pine(x, y, s, '#3E7F62', '#4C9473', snow=True), 56, 7), (snowman, 44, 2), (ice, 110, 1),
             (lambda x, y, s: rock(x, y, s, '#9FB3C8', snow=True), 40, 3), (igloo, 84, 1)],
}

def decorate(theme, rnd, road_pts, nodes_svg, height, y_min, y_max):
    placed, out = [], []
    kinds = DECOR[theme]
    for _ in range(3):               # three passes fill the gaps evenly
        for fn, radius, count in kinds:
            for _ in range(count):
                for _ in range(60):
                    s = rnd.uniform(0.8, 1.15)
                    r = radius * s
                    x = rnd.uniform(-r * 0.4, W + r * 0.4)
                    y = rnd.uniform(y_min + r, y_max)
                    if min(math.hypot(x - a, y - r * 0.6 - b) for a, b in road_pts) < 58 + r:
                        continue
                    if any(math.hypot(x - a, y - r * 0.6 - (b - 40)) < 120 + r for a, b in nodes_svg):
                        continue
                    if any(math.hypot(x - a, y - b) < (r + pr) * 0.95 for a, b, pr in placed):
                        continue
                    placed.append((x, y, r))
                    out.append((y, fn(x, y, s)))
                    break
    out.sort(key=lambda t: t[0])
    return [o for _, o in out]

# ---------------------------------------------------------------- files

def write_svg(name, w, h, parts):
    with open(os.path.join(SPRITES, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write('\n'.join(parts))
        f.write('\n</svg>\n')

def section(idx, th):
    nodes_up = th['nodes']
    faults = layout_faults(nodes_up)
    if faults:
        raise SystemExit(f'section {idx}: ' + '; '.join(faults))
    rnd = random.Random(1000 + idx)
    segs = road_segments(nodes_up, H)
    d = path_d(segs)
    road_pts = sample(segs)
    nodes_svg = [(x, H - y) for x, y in nodes_up]
    parts = ground(th, rnd, H)
    if th['name'] == 'snow':
        parts += snowflakes(rnd, H, 60)
    parts += decorate(th['name'], rnd, road_pts, nodes_svg, H, WATER + SHORE + 20, H - WATER - SHORE - 10)
    parts += road(th, d)
    parts += stream(H, up=True) + stream(H, up=False)
    parts += bridge(0, BRIDGE) + bridge(H - BRIDGE, H)
    write_svg(f'map_section_{idx}', W, H, parts)

def padding():
    """The start area below section 1: the lower half of the stream, then a meadow with the start."""
    th = THEMES[1]
    rnd = random.Random(77)
    start = (540, 620)
    wp = [(540, start[1] + 200), start, (540, 330), (540, BRIDGE), (540, 0), (540, -300)]
    segs = catmull(wp)
    parts = ground(th, rnd, PAD_H)
    parts += decorate('meadow', rnd, sample(segs), [(540, 700)], PAD_H, WATER + SHORE + 20, PAD_H + 40)
    parts += road(th, path_d(segs))
    parts += [f'<circle cx="540" cy="{start[1]}" r="74" fill="{th["edge"]}"/>', f'<circle cx="540" cy="{start[1]}" r="62" fill="{th["road"]}"/>',
              # start flag
              '<rect x="532" y="470" width="12" height="150" rx="6" fill="#8A5A32"/>',
              '<path d="M544 476 H640 L614 506 L640 536 H544 Z" fill="#F2645A"/>']
    parts += stream(PAD_H, up=True)
    parts += bridge(0, BRIDGE)
    write_svg('map_padding', W, PAD_H, parts)

def main():
    data = {'width': W, 'height': H, 'origin': 'bottom-left',
            'nodeSize': [160, 160],
            'stars': [{'star': n, 'offset': [dx, dy], 'size': s, 'rotation': r}
                      for n, (dx, dy, s, r) in zip(('LeftStar', 'MiddleStar', 'RightStar'), STARS)],
            'nodeSprites': {'open': 'level_node', 'done': 'level_node_done', 'current': 'level_node_current',
                            'locked': 'level_node_locked'},
            'numberText': {'offset': [0, 0], 'maxSize': 48, 'width': 65},
            'lock': {'sprite': 'lock', 'offset': [42, -40], 'size': 60},
            'marker': {'sprite': 'marker', 'size': [150, 260], 'pivot': [0.5, 0.0],
                       'avatar': 'marker_avatar', 'avatarCenter': [75, 188], 'avatarSize': 90},
            'padding': {'sprite': 'map_padding', 'size': [W, PAD_H], 'pivot': [0.5, 1.0], 'position': [540, 0]},
            'sections': []}
    for idx, th in THEMES.items():
        section(idx, th)
        data['sections'].append({'sprite': f'map_section_{idx}', 'theme': th['name'], 'height': H,
                                 'nodes': [[round(x), round(y)] for x, y in th['nodes']]})
    padding()
    text = json.dumps(data, indent=1)
    # number pairs on one line keep the node tables readable
    text = re.sub(r'\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]', r'[\1, \2]', text)
    with open(os.path.join(HERE, 'sections.json'), 'w') as f:
        f.write(text + '\n')

if __name__ == '__main__':
    main()
