<?xml version="1.0" encoding="utf-8"?>
<!-- The minigame "skull". Lasers shine along y 220 (blue, right), y 300 (red, left), x 330
     (green, down) and x 700 (yellow, down). Reflectors 1 and 3 turn a beam like "/", 2 and 4 like
     "\" (demo/data/skull_config.xml). The solution: tube_1 on point_3 sends blue up to its
     target, tube_2 on point_6 red up to its target, tube_3 on point_4 green left to its target,
     tube_4 on point_1 yellow right to its target. With nothing placed, blue ends on "skill";
     tube_2 on point_2 and tube_4 on point_5 send red up and left along y 540, where the blue
     target stands in front of the red one. The reflectors wait at home along the bottom. -->
<resources>
  <resource name="skull" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="surround" model="minigames.surround_600x420" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="background" model="skull.background" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="laser_blue" model="skull.laser_blue" ray="right" local="1 0 0 0 1 0 0 0 1 240 220 0"/>
    <geometry name="laser_red" model="skull.laser_red" ray="left" local="1 0 0 0 1 0 0 0 1 784 300 0"/>
    <geometry name="laser_green" model="skull.laser_green" ray="down" local="1 0 0 0 1 0 0 0 1 330 578 0"/>
    <geometry name="laser_yello" model="skull.laser_yello" ray="down" local="1 0 0 0 1 0 0 0 1 700 578 0"/>
    <geometry name="reflector_blue_2" model="skull.target_blue" local="1 0 0 0 1 0 0 0 1 600 540 0"/>
    <geometry name="reflector_red_2" model="skull.target_red" local="1 0 0 0 1 0 0 0 1 460 540 0"/>
    <geometry name="reflector_green_2" model="skull.target_green" local="1 0 0 0 1 0 0 0 1 240 400 0"/>
    <geometry name="reflector_yello_2" model="skull.target_yello" local="1 0 0 0 1 0 0 0 1 784 400 0"/>
    <geometry name="skill" model="skull.skill" local="1 0 0 0 1 0 0 0 1 784 220 0"/>
    <geometry name="point_1" model="skull.point" local="1 0 0 0 1 0 0 0 1 700 400 2"/>
    <geometry name="point_2" model="skull.point" local="1 0 0 0 1 0 0 0 1 700 300 2"/>
    <geometry name="point_3" model="skull.point" local="1 0 0 0 1 0 0 0 1 600 220 2"/>
    <geometry name="point_4" model="skull.point" local="1 0 0 0 1 0 0 0 1 330 400 2"/>
    <geometry name="point_5" model="skull.point" local="1 0 0 0 1 0 0 0 1 700 540 2"/>
    <geometry name="point_6" model="skull.point" local="1 0 0 0 1 0 0 0 1 460 300 2"/>
    <geometry name="tube_1" model="skull.tube_1" local="1 0 0 0 1 0 0 0 1 360 190 -2"/>
    <geometry name="tube_2" model="skull.tube_2" local="1 0 0 0 1 0 0 0 1 440 190 -2"/>
    <geometry name="tube_3" model="skull.tube_3" local="1 0 0 0 1 0 0 0 1 520 190 -2"/>
    <geometry name="tube_4" model="skull.tube_4" local="1 0 0 0 1 0 0 0 1 680 190 -2"/>
  </resource>
</resources>
