<?xml version="1.0" encoding="utf-8"?>
<!-- The locations. A direct child with ispy="true" is a hidden-object candidate, one with
     ignore="true" is never hovered; every other direct child can be hovered and clicked and
     starts shown only with tooltip="true" (the scenario shows the rest). A top-level location's
     objects stand at depth 95 and farther: a minigame opened over the location is drawn nearer,
     its backing (depth 60) hiding the location within its frame, and a surround in the border
     where the minigame clips its play to a smaller box. -->
<resources>
  <!-- The top-level location of the demo: a room with a door, a chest that opens, a painting, a
       drawer, a key the scenario shows, five candidates (two of them "Coin") and a close button. -->
  <resource name="location1" type="scene_resource">
    <geometry name="background" model="location1.background" ignore="true" local="1 0 0 0 1 0 0 0 1 512 384 150"/>
    <geometry name="shadow" model="location1.shadow" ignore="true" local="1 0 0 0 1 0 0 0 1 512 60 140"/>
    <geometry name="door" model="location1.door" tooltip="true" local="1 0 0 0 1 0 0 0 1 130 330 100"/>
    <geometry name="key" model="location1.key" local="1 0 0 0 1 0 0 0 1 330 140 98"/>
    <geometry name="chest" model="location1.chest" tooltip="true" local="1 0 0 0 1 0 0 0 1 560 170 100"/>
    <geometry name="chest_open" model="location1.chest_open" local="1 0 0 0 1 0 0 0 1 560 180 99"/>
    <!-- The chest's lock: shown by the start-up, it takes no clicks of its own (the chest does). -->
    <geometry name="lock" model="location1.lock" local="1 0 0 0 1 0 0 0 1 525 150 99"/>
    <geometry name="painting" model="location1.painting" tooltip="true" local="1 0 0 0 1 0 0 0 1 512 560 100"/>
    <geometry name="drawer" model="location1.drawer" tooltip="true" local="1 0 0 0 1 0 0 0 1 840 230 100">
      <!-- The drawer's highlight while the pointer is over it or a help arrow points at it. -->
      <light name="drawer_light" model="help_arrows.drawer_light" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    </geometry>
    <geometry name="indian" model="location1.indian" tooltip="true" local="1 0 0 0 1 0 0 0 1 330 420 100"/>
    <geometry name="cup" model="location1.cup" ispy="true" local="1 0 0 0 1 0 0 0 1 700 420 97"/>
    <geometry name="book" model="location1.book" ispy="true" local="1 0 0 0 1 0 0 0 1 240 150 97"/>
    <geometry name="candle" model="location1.candle" ispy="true" local="1 0 0 0 1 0 0 0 1 620 330 97"/>
    <geometry name="coin_1" model="location1.coin_1" ispy="true" local="1 0 0 0 1 0 0 0 1 420 160 97"/>
    <geometry name="coin_2" model="location1.coin_2" ispy="true" local="1 0 0 0 1 0 0 0 1 960 120 97"/>
    <object name="border" local="1 0 0 0 1 0 0 0 1 0 0 100" ignore="true">
      <button name="close" model="location1.close" local="1 0 0 0 1 0 0 0 1 984 728 -5"/>
    </object>
    <!-- Characters: the cats of the set "cats", one shown at a time playing "idle" (cat_b twice as likely). -->
    <character name="cat_a" model="location1.cat_a" set="cats" prob="1" local="1 0 0 0 1 0 0 0 1 760 640 96"/>
    <character name="cat_b" model="location1.cat_b" set="cats" prob="2" local="1 0 0 0 1 0 0 0 1 760 640 96"/>
  </resource>
  <!-- The close-up of location1's drawer, a child location: its background (which a click outside
       the close-up's objects closes), a letter the scenario lays out, and a close button. It sits
       in front of the room. -->
  <resource name="location1_drawer" type="scene_resource">
    <geometry name="background" model="location1_drawer.background" background="true" ignore="true" local="1 0 0 0 1 0 0 0 1 512 384 -20"/>
    <geometry name="letter" model="location1_drawer.letter" local="1 0 0 0 1 0 0 0 1 472 384 -22"/>
    <object name="border" ignore="true">
      <button name="close" model="location1_drawer.close" local="1 0 0 0 1 0 0 0 1 800 592 -25"/>
    </object>
  </resource>
  <!-- The second top-level location: its background, the exit back to location1, the terminal
       box, the note that gives its code, the way to the puzzle hall "location3" (a scene the
       generator writes, data/scenes/puzzle_hall.resource), the comic and the finale. -->
  <resource name="location2" type="scene_resource">
    <geometry name="background" model="location2.background" ignore="true" local="1 0 0 0 1 0 0 0 1 512 384 150"/>
    <!-- Clear of the panel's bar (the lowest 96 units) and of its aim flashes above the bar. -->
    <geometry name="exit" model="location2.exit" tooltip="true" local="1 0 0 0 1 0 0 0 1 900 240 100"/>
    <!-- The way to the end of the demo: the terminal box ("l6_box"), the comic and the finale. -->
    <geometry name="terminal_box" model="location2.terminal_box" tooltip="true" local="1 0 0 0 1 0 0 0 1 220 320 100"/>
    <geometry name="comic_trigger" model="location2.comic_trigger" tooltip="true" local="1 0 0 0 1 0 0 0 1 520 460 100"/>
    <geometry name="finale" model="location2.finale" tooltip="true" local="1 0 0 0 1 0 0 0 1 800 320 100"/>
    <!-- A note with the terminal box's code, and the way to the puzzle hall. -->
    <geometry name="note" model="location2.note" tooltip="true" local="1 0 0 0 1 0 0 0 1 220 470 100"/>
    <geometry name="hall" model="location2.hall" tooltip="true" local="1 0 0 0 1 0 0 0 1 800 560 100"/>
  </resource>
</resources>
